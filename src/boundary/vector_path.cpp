/*
 * Copies the name of the SIMD level in use into a fixed array that sits in its own named section
 * of the binary.
 */
#include "boundary/vector_path.h"

#include <cstddef>

#include "zel/vector_path.h"
#include "base/simd_level.h"

#ifdef _WIN32
#define LEMI_VECTOR_PATH_SECTION ZEL_VECTOR_PATH_SECTION
#else
#define LEMI_VECTOR_PATH_SECTION ZEL_VECTOR_PATH_ELF_SECTION
#endif

namespace lemi {

namespace {

[[gnu::section(LEMI_VECTOR_PATH_SECTION), gnu::used]] char vector_path[ZEL_VECTOR_PATH_SIZE] = {};

} // namespace

void record_vector_path()
{
    const char *name = simd_level_name(simd_level());
    std::size_t k = 0;
    // The bound keeps one byte free for the terminator, so a longer name is cut.
    for (; name[k] != '\0' && k + 1 < sizeof vector_path; ++k)
        vector_path[k] = name[k];
    vector_path[k] = '\0';
}

} // namespace lemi
