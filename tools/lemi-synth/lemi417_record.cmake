# The LEMI-417 record writer, shared by the generator and the test suite (which is built also
# when the tools are not).
include_guard(GLOBAL)

add_library(zel_lemi417_record_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/lemi417_record.cpp)
target_include_directories(zel_lemi417_record_writer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zel_lemi417_record_writer PRIVATE zel_plugin_api zel_build_options)
