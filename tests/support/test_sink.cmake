# The reader's test sink, for the suite, the fuzz targets and the benchmarks.
include_guard(GLOBAL)

add_library(lemi_test_sink STATIC ${CMAKE_CURRENT_LIST_DIR}/test_sink.cpp)
target_include_directories(lemi_test_sink PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(lemi_test_sink PUBLIC lemi_reader PRIVATE lemi_build_options)
