/*
 * ZEL.In.Lemi: where the plug-in names the vector path its conversions take, for benchmarks
 * and diagnostics; no part of the interface in plugin_api.h.
 *
 * The plug-in picks its path once per process, the widest that both its build and the
 * processor hold, and at each ZEL_Import writes the path's name ("scalar", "sse2", "avx2" or
 * "avx512", zero-terminated, in ZEL_VECTOR_PATH_SIZE bytes) into a section of its own loaded
 * image: ZEL_VECTOR_PATH_SECTION in the DLL (a PE section, found through the image's section
 * table), ZEL_VECTOR_PATH_ELF_SECTION in the Linux plug-in (found through the file's section
 * headers). Before the first import the bytes are zeros.
 */
#ifndef ZEL_IN_LEMI_VECTOR_PATH_H
#define ZEL_IN_LEMI_VECTOR_PATH_H

#define ZEL_VECTOR_PATH_SECTION ".zelpath"
#define ZEL_VECTOR_PATH_ELF_SECTION ".zel.path"
#define ZEL_VECTOR_PATH_SIZE 16

#endif
