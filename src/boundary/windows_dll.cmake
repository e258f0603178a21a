# The Windows product: ZEL.In.Lemi.dll with its module-definition exports and version
# resource, linked so that it needs no DLL beside it but Windows' own; beside it the import
# library hosts link against and the DLL's debugging information, split off the DLL.
#
# Hosts built by other compilers call it on a stack that is only 4-byte aligned; with SSE
# enabled, MinGW's GCC realigns the stack wherever code needs more, so nothing is needed
# here for that (tests/windows calls every export on such a stack).
enable_language(RC)

set(ZEL_DLL_NAME ${PROJECT_NAME}.dll)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc @ONLY)
target_sources(ZEL.In.Lemi PRIVATE ${ZEL_PLUGIN_DEF} ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
# Linked by the C driver and without the C++ runtime's libraries, so that a use of any part of
# that runtime (operator new, from_chars for reals, or what std::vector and substr throw) fails
# this link rather than bring in exceptions, whose unwinding would go through whichever
# libgcc DLL the host has loaded, and the runtime's emergency pool and its semaphore, which
# would stay behind at every unload. libgcc brings the compiler's own helpers (64-bit
# division).
set_target_properties(ZEL.In.Lemi PROPERTIES LINKER_LANGUAGE C)
set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "")
target_link_options(ZEL.In.Lemi PRIVATE -static -static-libgcc -Wl,--no-undefined)
set_target_properties(ZEL.In.Lemi PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The linker's own import library offers each export under its export name (_ZEL_Init,
# __ZEL_Init@12), not under the stdcall name a compiler asks for (_ZEL_Init@12); dlltool
# writes it anew from the stdcall names, each bound to its plain export. Then the debugging
# information that the runtime libraries bring moves to ZEL.In.Lemi.dll.debug, which the
# stripped DLL names for debuggers.
add_custom_command(TARGET ZEL.In.Lemi POST_BUILD
  COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${ZEL_IMPORT_DEF} --dllname ${ZEL_DLL_NAME}
          --output-lib $<TARGET_LINKER_FILE_NAME:ZEL.In.Lemi>
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${ZEL_DLL_NAME} ${ZEL_DLL_NAME}.debug
  COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${ZEL_DLL_NAME}.debug ${ZEL_DLL_NAME}
  WORKING_DIRECTORY $<TARGET_FILE_DIR:ZEL.In.Lemi>
  VERBATIM)
