# One bounded libFuzzer run: FUZZER on a fresh copy of SEEDS in SCRATCH (libFuzzer adds what it
# finds to its corpus folder, so the repository's seeds stay as they are), crashing inputs written
# to ARTIFACTS, at most SECONDS long.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}" "${ARTIFACTS}")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${SCRATCH}")
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=5 "-artifact_prefix=${ARTIFACTS}/"
          "${SCRATCH}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${ARTIFACTS}")
endif()
