// The vector instructions the plug-in converts with, chosen once per process: the widest path
// that both the processor and the build hold. Each path gives the same bits; they differ in
// speed only.
#pragma once

#include <array>
#include <cstddef>

namespace lemi {

// From narrowest to widest: plain C++; SSE2 (every x86-64 processor, the 32-bit DLL's
// baseline); AVX2; AVX-512 with byte and word operations and byte permutes (BW, VL, VBMI).
enum class SimdLevel : int { scalar = 0, sse2 = 1, avx2 = 2, avx512 = 3 };

// The widest path compiled into this build: ZEL_SIMD_LEVEL, scalar on any processor but x86.
SimdLevel built_simd_level();
// The widest path the processor runs and the operating system saves the registers of.
SimdLevel supported_simd_level();
// The narrower of the two, decided at the first call; every later call answers the same.
SimdLevel simd_level();

// "scalar", "sse2", "avx2", "avx512".
const char *simd_level_name(SimdLevel level);

// Of one kernel per level, narrowest first and null where the build holds none, the widest up
// to level.
template <class Kernel> Kernel widest_path(SimdLevel level, const std::array<Kernel, 4> &kernels)
{
    for (auto k = static_cast<std::size_t>(level); k > 0; --k)
        if (kernels[k] != nullptr)
            return kernels[k];
    return kernels[0];
}

} // namespace lemi

// Kernels of a path are compiled only when the build holds it, each function for its own
// instructions, so that one build runs on any x86 processor and uses the widest it finds. Every
// vector path's build has SSE2 throughout (x86-64, and 32-bit x86 built with -msse2), so that
// the code around the kernels may use it too.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#define LEMI_SIMD_BUILT ZEL_SIMD_CEILING
#else
#define LEMI_SIMD_BUILT 0
#endif
#define LEMI_TARGET_SSE2 __attribute__((target("sse2")))
#define LEMI_TARGET_AVX2 __attribute__((target("avx2,bmi,bmi2")))
#define LEMI_TARGET_AVX512 __attribute__((target("avx2,bmi,bmi2,avx512f,avx512bw,avx512vl,avx512vbmi")))

// A path's kernel where the build holds the path, null where it does not: the kernels of
// widest_path.
#if LEMI_SIMD_BUILT >= 1
#define LEMI_IF_SSE2_BUILT(kernel) kernel
#else
#define LEMI_IF_SSE2_BUILT(kernel) nullptr
#endif
#if LEMI_SIMD_BUILT >= 2
#define LEMI_IF_AVX2_BUILT(kernel) kernel
#else
#define LEMI_IF_AVX2_BUILT(kernel) nullptr
#endif
#if LEMI_SIMD_BUILT >= 3
#define LEMI_IF_AVX512_BUILT(kernel) kernel
#else
#define LEMI_IF_AVX512_BUILT(kernel) nullptr
#endif
