# What a host needs to load the plug-in and hand it host functions: for zel-host, the
# benchmarks and the tests' fake host. The tests include this file too, since they are built
# also when the tools are not; the Windows build, for its benchmark host.
include_guard(GLOBAL)

if(WIN32)
  add_library(zel_plugin_host STATIC ${CMAKE_CURRENT_LIST_DIR}/plugin_library_windows.cpp)
else()
  add_library(zel_plugin_host STATIC ${CMAKE_CURRENT_LIST_DIR}/plugin_library.cpp)
endif()
target_include_directories(zel_plugin_host PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zel_plugin_host PUBLIC zel_plugin_api ${CMAKE_DL_LIBS} PRIVATE zel_build_options)
