# The reader's test sink, for the suite, the fuzz targets and the benchmarks.
include_guard(GLOBAL)

add_library(zel_test_sink STATIC ${CMAKE_CURRENT_LIST_DIR}/test_sink.cpp)
target_include_directories(zel_test_sink PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zel_test_sink PUBLIC zel_reader PRIVATE zel_build_options)
