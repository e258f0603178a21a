# The Windows product: ZEL.In.Lemi.dll with its module-definition exports and version
# resource, linked so that it needs no DLL beside it but Windows' own.
#
# Hosts built by other compilers call it on a stack that is only 4-byte aligned; with SSE
# enabled, MinGW's GCC realigns the stack wherever code needs more, so nothing is needed
# here for that (tests/windows calls every export on such a stack).
enable_language(RC)

target_sources(ZEL.In.Lemi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ZEL.In.Lemi.def
  ${CMAKE_CURRENT_LIST_DIR}/version.rc)

target_link_options(ZEL.In.Lemi PRIVATE -static -static-libgcc -static-libstdc++)
