# Runs PLANT once for each kind of sanitizer report. Under the environment
# every test gets, each run must end by SIGABRT after printing its report: a
# run that finishes, or that exits with a code of its own, is a report a test
# running the program could take for an outcome it expects. Without those
# options (a test program run by hand) the build's own flags must still end
# the program with a failure.
set(cases "undefined:runtime error: signed integer overflow"
          "address:ERROR: AddressSanitizer: heap-buffer-overflow"
          "leak:ERROR: LeakSanitizer: detected memory leaks")
foreach(options IN ITEMS test bare)
  foreach(case IN LISTS cases)
    string(FIND "${case}" ":" colon)
    string(SUBSTRING "${case}" 0 ${colon} kind)
    math(EXPR colon "${colon} + 1")
    string(SUBSTRING "${case}" ${colon} -1 report)
    set(command ${PLANT} ${kind})
    if(options STREQUAL "bare")
      set(command ${CMAKE_COMMAND} -E env --unset=ASAN_OPTIONS --unset=UBSAN_OPTIONS ${command})
    endif()
    execute_process(COMMAND ${command}
      OUTPUT_VARIABLE out
      ERROR_VARIABLE errors
      RESULT_VARIABLE rc)
    string(FIND "${errors}" "${report}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${kind} (${options} options): no report \"${report}\"\n${out}${errors}")
    endif()
    if(options STREQUAL "test" AND rc MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${kind}: the report ended the program with exit code ${rc}, not by SIGABRT\n${errors}")
    endif()
    if(rc STREQUAL "0")
      message(FATAL_ERROR "${kind} (${options} options): the program went on after its report\n${errors}")
    endif()
    message(STATUS "${kind} (${options} options): ${rc}")
  endforeach()
endforeach()
