# Runs PROBE with PROBE_ARGS ("|"-separated) and compares its standard output
# with the file GOLDEN and its exit code with EXPECTED_RC. With ABSENT, the
# file of that path, removed first, must not be there afterwards.
string(REPLACE "|" ";" args "${PROBE_ARGS}")
if(ABSENT)
  file(REMOVE ${ABSENT})
endif()
execute_process(COMMAND ${PROBE} ${args}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
file(READ ${GOLDEN} expected)
if(NOT rc STREQUAL EXPECTED_RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECTED_RC}\n${errors}${actual}")
endif()
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "output differs from ${GOLDEN}; it is in ${ACTUAL}\n${errors}")
endif()
if(ABSENT AND EXISTS ${ABSENT})
  message(FATAL_ERROR "${ABSENT} was written")
endif()
