# Runs PROBE with PROBE_ARGS ("|"-separated) and compares its standard output
# with the file GOLDEN and its exit code with EXPECTED_RC.
string(REPLACE "|" ";" args "${PROBE_ARGS}")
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
