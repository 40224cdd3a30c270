# cmake -P script: runs cragtrek twice with ARGS, each time with a fresh data directory
# DATA, and checks that both runs print the same result line.
separate_arguments(args UNIX_COMMAND "${ARGS}")
foreach(run first second)
  file(REMOVE_RECURSE "${DATA}")
  execute_process(COMMAND "${CRAGTREK}" ${args} --data-dir "${DATA}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
  string(REGEX MATCH "result [^\n]*" ${run} "${out}")
  if(NOT status EQUAL 0 OR "${${run}}" STREQUAL "")
    message(FATAL_ERROR "cragtrek ${ARGS}: exit status ${status}, no result line\n${out}")
  endif()
endforeach()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed played differently:\n${first}\n${second}")
endif()
