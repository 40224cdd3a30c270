# cmake -P script: run the desktop build with ARGS (a string) for two seconds, save its last
# frame, and check the picture as KIND ("sample" or "level").
get_filename_component(dir "${SHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(REMOVE "${SHOT}")
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND "${CRAGTREK}" ${args} --size 1136x640 --seconds 2 --screenshot "${SHOT}" --data-dir "${dir}/data-${KIND}"
  RESULT_VARIABLE run_status)
if(NOT run_status EQUAL 0)
  message(FATAL_ERROR "cragtrek ${ARGS} exited with ${run_status}")
endif()
execute_process(COMMAND /usr/bin/python3 "${CHECK}" ${KIND} "${SHOT}" 1136 640 RESULT_VARIABLE check_status)
if(NOT check_status EQUAL 0)
  message(FATAL_ERROR "the screenshot check failed: ${SHOT}")
endif()
