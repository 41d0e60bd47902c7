# Runs "PROBE COMMAND INPUT OUTPUT PROBE_OPTIONS..." ("|"-separated options),
# then compares OUTPUT byte for byte with EXPECTED and, when SCHEMA is set,
# validates OUTPUT against it with XMLLINT.
string(REPLACE "|" ";" options "${PROBE_OPTIONS}")
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PROBE} ${COMMAND} ${INPUT} ${OUTPUT} ${options}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${out}${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()
if(SCHEMA)
  execute_process(COMMAND ${XMLLINT} --noout --schema ${SCHEMA} ${OUTPUT}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xmllint rejects ${OUTPUT}:\n${out}${errors}")
  endif()
endif()
