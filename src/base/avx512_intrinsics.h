// The intrinsics of the AVX-512 paths. GCC 12 takes the undefined registers its own AVX-512
// intrinsics start from for uninitialised values where sanitizers instrument the code (fixed
// in GCC 13); the files of those paths include them from here, without that warning.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
