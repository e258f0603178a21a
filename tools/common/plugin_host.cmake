# What a host needs to load the plug-in on Linux and hand it host functions: for zel-host and
# for the tests' fake host. The tests include this file too, since they are built also when the
# tools are not.
include_guard(GLOBAL)

add_library(lemi_plugin_host STATIC ${CMAKE_CURRENT_LIST_DIR}/plugin_library.cpp)
target_include_directories(lemi_plugin_host PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(lemi_plugin_host PUBLIC ${CMAKE_DL_LIBS})
