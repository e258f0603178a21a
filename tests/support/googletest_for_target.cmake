# GoogleTest for the cross build. Debian ships no MinGW build of it, only its sources (the
# googletest package, under /usr/src/googletest); the cross tree builds them with its own
# compiler, as GTest::gtest and GTest::gtest_main like the Linux build's.
include_guard(GLOBAL)

set(ZEL_GOOGLETEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources, built for the target")
if(NOT EXISTS ${ZEL_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${ZEL_GOOGLETEST_SOURCE_DIR}: install Debian's googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${ZEL_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The platform header that GoogleTest includes by a quoted path, found in this folder before
# its own, for GoogleTest and for every test that includes it.
target_include_directories(gtest BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/googletest_for_target)
