# cmake -P script: run the sample for two seconds, save its last frame, check the picture.
get_filename_component(dir "${SHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(REMOVE "${SHOT}")
execute_process(
  COMMAND "${CRAGTREK}" --sample --size 1136x640 --seconds 2 --screenshot "${SHOT}" --data-dir "${dir}/data"
  RESULT_VARIABLE run_status)
if(NOT run_status EQUAL 0)
  message(FATAL_ERROR "cragtrek --sample exited with ${run_status}")
endif()
execute_process(COMMAND /usr/bin/python3 "${CHECK}" "${SHOT}" 1136 640 RESULT_VARIABLE check_status)
if(NOT check_status EQUAL 0)
  message(FATAL_ERROR "the screenshot check failed")
endif()
