# The fuzz targets and how each body is built. The libFuzzer build (fuzz/CMakeLists.txt) and the
# replay of the seed corpora in every other build (tests/robustness) both take them from here.
set(ZEL_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZEL_FUZZ_TARGETS identification lemi417 lemi424 import)
include(${PROJECT_SOURCE_DIR}/tests/support/test_sink.cmake)
include(${PROJECT_SOURCE_DIR}/tools/common/plugin_host.cmake)

set(zel_fuzz_identification_sources identification_target.cpp decoding_oracle.cpp input_model.cpp)
set(zel_fuzz_lemi417_sources lemi417_target.cpp decoding_oracle.cpp file_reading.cpp input_model.cpp)
set(zel_fuzz_lemi424_sources lemi424_target.cpp line_model.cpp decoding_oracle.cpp file_reading.cpp input_model.cpp)
set(zel_fuzz_import_sources import_target.cpp import_host.cpp)

# What each body links: the reader targets read through the reader into the test sink; the
# import target takes the exports themselves.
set(zel_fuzz_identification_uses zel_boundary)
set(zel_fuzz_lemi417_uses zel_boundary zel_test_sink)
set(zel_fuzz_lemi424_uses zel_boundary zel_test_sink)
set(zel_fuzz_import_uses zel_boundary)

# The longest input each target is given: a LEMI-417 file of more than one block of samples,
# 961 short LEMI-424 lines, a few files of an import.
set(zel_fuzz_identification_max_len 4096)
set(zel_fuzz_lemi417_max_len 32768)
set(zel_fuzz_lemi424_max_len 32768)
set(zel_fuzz_import_max_len 16384)

# zel_fuzz_executable(executable target [source...]): the body of the target with what it uses.
function(zel_fuzz_executable executable target)
  list(TRANSFORM zel_fuzz_${target}_sources PREPEND ${ZEL_FUZZ_DIR}/ OUTPUT_VARIABLE sources)
  add_executable(${executable} ${sources} ${ZEL_FUZZ_DIR}/fuzz_support.cpp ${ARGN})
  if(target STREQUAL "import")
    target_sources(${executable} PRIVATE ${PROJECT_SOURCE_DIR}/src/boundary/exports.cpp
      ${PROJECT_SOURCE_DIR}/tests/support/recording_host.cpp)
    target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endif()
  target_include_directories(${executable} PRIVATE ${ZEL_FUZZ_DIR})
  # zel_plugin_host: the host-side helpers (host tables, little-endian loads) every host uses.
  target_link_libraries(${executable} PRIVATE ${zel_fuzz_${target}_uses} zel_plugin_host zel_build_options)
endfunction()
