# cmake -P script: runs cragtrek with ARGS (a ;-list) and checks its exit status and output.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${CRAGTREK}" ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "cragtrek ${ARGS}: exit status ${status}, expected ${EXPECT_STATUS}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "cragtrek ${ARGS}: output does not match \"${EXPECT_OUTPUT}\"\n${out}${err}")
endif()
