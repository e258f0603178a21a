# zel_build_options: the compiler and linker options every target of the project links.
#
# Every build computes in IEEE single and double precision exactly as written: no contraction
# into fused multiply-adds and, on 32-bit x86, no x87 excess precision, so that every build
# hands the host the same bits.
add_library(zel_build_options INTERFACE)
target_compile_options(zel_build_options INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  target_compile_options(zel_build_options INTERFACE -msse2 -mfpmath=sse)
endif()

if(ZEL_SANITIZE)
  target_compile_options(zel_build_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zel_build_options INTERFACE -fsanitize=address,undefined)
endif()
