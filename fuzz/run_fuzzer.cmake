# Runs one fuzz target for $ENV{ZEL_FUZZ_SECONDS} seconds (60 when unset) on a working copy of
# its seeds, so that what it adds stays out of the source tree. A crash, a sanitizer report, a
# leak or an input running over 5 seconds fails the test and leaves its reproducer in ARTIFACTS,
# to be added to the seeds with the fix.
# Arguments: FUZZER, SEEDS, CORPUS, ARTIFACTS (ending in /), MAX_LEN.
set(seconds 60)
if(NOT "$ENV{ZEL_FUZZ_SECONDS}" STREQUAL "")
  set(seconds $ENV{ZEL_FUZZ_SECONDS})
endif()

file(MAKE_DIRECTORY ${CORPUS} ${ARTIFACTS})
file(COPY ${SEEDS}/ DESTINATION ${CORPUS})
execute_process(
  COMMAND ${FUZZER} -max_total_time=${seconds} -timeout=5 -max_len=${MAX_LEN}
    -print_final_stats=1 -artifact_prefix=${ARTIFACTS} ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the reproducer is in ${ARTIFACTS}")
endif()
