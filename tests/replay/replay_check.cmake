# cmake -P script: records an autoplay run of LEVEL with SEED, plays it back headless and
# expects the same result line and status 0; then a cut and a garbled copy of the replay,
# which must be refused with status 2 and one line on stderr.
set(file "${DIR}/run.replay")
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

function(run_game out_var err_var status_var)
  execute_process(COMMAND "${CRAGTREK}" --headless ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

function(result_line text out_var)
  string(REGEX MATCH "result level=[^\n]*" line "${text}")
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

run_game(out err status --autoplay --level ${LEVEL} --seed ${SEED} --data-dir "${DIR}/data" --record "${file}")
result_line("${out}" recorded)
if(NOT status EQUAL 0 OR recorded STREQUAL "" OR NOT EXISTS "${file}")
  message(FATAL_ERROR "recording failed (status ${status})\n${out}${err}")
endif()

run_game(out err status --replay "${file}")
result_line("${out}" replayed)
if(NOT status EQUAL 0 OR NOT replayed STREQUAL recorded)
  message(FATAL_ERROR "replay status ${status}\nrecorded: ${recorded}\nreplayed: ${replayed}\n${err}")
endif()

function(expect_refused name reason)
  run_game(out err status --replay "${DIR}/${name}")
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT status EQUAL 2 OR NOT lines EQUAL 1 OR NOT err MATCHES "${reason}")
    message(FATAL_ERROR "${name}: status ${status}, ${lines} stderr lines, expected 2 and one line saying \"${reason}\"\n${err}")
  endif()
endfunction()

execute_process(COMMAND head -c 40 "${file}" OUTPUT_FILE "${DIR}/cut.replay")
file(COPY_FILE "${file}" "${DIR}/garbled.replay")
execute_process(COMMAND sh -c "printf '\\377\\377\\377\\377\\000\\000\\000\\000' | dd of='${DIR}/garbled.replay' bs=1 seek=70 conv=notrunc"
  ERROR_QUIET)
expect_refused(cut.replay "cut short")
expect_refused(garbled.replay "damaged")
expect_refused(missing.replay "can not open")
