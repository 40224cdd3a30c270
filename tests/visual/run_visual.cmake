# cmake -P script: run the desktop build with ARGS (a string) for two seconds, save its last
# frame, and check the picture as KIND ("sample" or "level"). Then the same run again on an
# OpenGL ES context with Mesa as strict as plain OpenGL ES 1.1 (no textures whose sides are
# not powers of two): that picture must look like the first.
get_filename_component(dir "${SHOT}" DIRECTORY)
get_filename_component(name "${SHOT}" NAME_WE)
set(strict_shot "${dir}/${name}_strict_gles.png")
file(MAKE_DIRECTORY "${dir}")
separate_arguments(args UNIX_COMMAND "${ARGS}")

function(take_shot shot data env)
  file(REMOVE "${shot}")
  file(REMOVE_RECURSE "${data}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${env}
      "${CRAGTREK}" ${args} --size 1136x640 --seconds 2 --seed 7 --screenshot "${shot}" --data-dir "${data}"
    RESULT_VARIABLE run_status)
  if(NOT run_status EQUAL 0)
    message(FATAL_ERROR "cragtrek ${ARGS} ${env} exited with ${run_status}")
  endif()
endfunction()

take_shot("${SHOT}" "${dir}/data-${name}" "")
take_shot("${strict_shot}" "${dir}/data-${name}-strict" "CRAGTREK_GLES=1;MESA_EXTENSION_OVERRIDE=-GL_OES_texture_npot")
execute_process(COMMAND /usr/bin/python3 "${CHECK}" ${KIND} "${SHOT}" 1136 640 RESULT_VARIABLE check_status)
execute_process(COMMAND /usr/bin/python3 "${CHECK}" ${KIND} "${strict_shot}" 1136 640 "${SHOT}"
  RESULT_VARIABLE strict_status)
if(NOT check_status EQUAL 0 OR NOT strict_status EQUAL 0)
  message(FATAL_ERROR "the screenshot check failed: ${SHOT} ${strict_shot}")
endif()
