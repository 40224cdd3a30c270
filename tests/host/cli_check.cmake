# cmake -P script: runs cragtrek with ARGS (a ;-list) in a fresh DATA_DIR, also its working folder, with its settings there too,
# and checks its exit status and output. The folder is emptied first: records left by an earlier
# build would change what it says.
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${DATA_DIR}")
list(APPEND args --data-dir "${DATA_DIR}")
set(ENV{XDG_CONFIG_HOME} "${DATA_DIR}/config")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(COMMAND "${CRAGTREK}" ${args} WORKING_DIRECTORY "${DATA_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "cragtrek ${ARGS}: exit status ${status}, expected ${EXPECT_STATUS}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "cragtrek ${ARGS}: output does not match \"${EXPECT_OUTPUT}\"\n${out}${err}")
endif()
