#include "base/simd_level.h"

#if LEMI_SIMD_BUILT > 0
#include <cpuid.h>
#endif

namespace lemi {

namespace {

#if LEMI_SIMD_BUILT > 0

struct CpuidRegisters {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

CpuidRegisters cpuid(unsigned leaf)
{
    CpuidRegisters r;
    if (__get_cpuid_count(leaf, 0, &r.eax, &r.ebx, &r.ecx, &r.edx) == 0)
        return {};
    return r;
}

// The register states the operating system saves on a switch (XCR0); xgetbv itself exists
// only where cpuid reports OSXSAVE.
unsigned long long saved_register_states()
{
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<unsigned long long>(high) << 32) | low;
}

constexpr bool has(unsigned word, unsigned bits) { return (word & bits) == bits; }

namespace bit {
constexpr unsigned sse2 = 1u << 26;                   // leaf 1, edx
constexpr unsigned osxsave = 1u << 27, avx = 1u << 28; // leaf 1, ecx
constexpr unsigned bmi1 = 1u << 3, avx2 = 1u << 5, bmi2 = 1u << 8, avx512f = 1u << 16, avx512bw = 1u << 30,
                   avx512vl = 1u << 31; // leaf 7, ebx
constexpr unsigned avx512vbmi = 1u << 1; // leaf 7, ecx
constexpr unsigned long long xmm_ymm_states = 0x6, zmm_states = 0xE0;
} // namespace bit

SimdLevel probe_processor()
{
    const CpuidRegisters basic = cpuid(1);
    if (!has(basic.edx, bit::sse2))
        return SimdLevel::scalar;
    if (!has(basic.ecx, bit::osxsave | bit::avx) || cpuid(0).eax < 7)
        return SimdLevel::sse2;
    const unsigned long long states = saved_register_states();
    const CpuidRegisters extended = cpuid(7);
    if ((states & bit::xmm_ymm_states) != bit::xmm_ymm_states || !has(extended.ebx, bit::avx2 | bit::bmi1 | bit::bmi2))
        return SimdLevel::sse2;
    const bool avx512 = (states & bit::zmm_states) == bit::zmm_states &&
                        has(extended.ebx, bit::avx512f | bit::avx512bw | bit::avx512vl) &&
                        has(extended.ecx, bit::avx512vbmi);
    return avx512 ? SimdLevel::avx512 : SimdLevel::avx2;
}

#else

SimdLevel probe_processor() { return SimdLevel::scalar; }

#endif

// A plain variable, not a function's static: the plug-in takes no part of the C++ runtime,
// whose guarded initialisation that would need, and the host calls it from one thread at a
// time.
int chosen_level = -1;

} // namespace

SimdLevel built_simd_level() { return static_cast<SimdLevel>(LEMI_SIMD_BUILT); }

SimdLevel supported_simd_level() { return probe_processor(); }

SimdLevel simd_level()
{
    if (chosen_level < 0) {
        const SimdLevel supported = supported_simd_level();
        chosen_level = static_cast<int>(supported < built_simd_level() ? supported : built_simd_level());
    }
    return static_cast<SimdLevel>(chosen_level);
}

const char *simd_level_name(SimdLevel level)
{
    switch (level) {
    case SimdLevel::scalar:
        return "scalar";
    case SimdLevel::sse2:
        return "sse2";
    case SimdLevel::avx2:
        return "avx2";
    case SimdLevel::avx512:
        return "avx512";
    }
    return "scalar";
}

} // namespace lemi
