# cmake -P script: the windowed game CRAGTREK with the settings.ini of SCRATCH/config:
# a file of garbage starts the game with the defaults and says so once; a good file sets
# the window's size, and the file is left as it was when nothing changed.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/config/cragtrek")
set(ini "${SCRATCH}/config/cragtrek/settings.ini")
set(ENV{XDG_CONFIG_HOME} "${SCRATCH}/config")

function(run_game shot)
  execute_process(COMMAND "${CRAGTREK}" --data-dir "${SCRATCH}/data" --seconds 1 --screenshot "${shot}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cragtrek: exit status ${status}\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_png_size shot width height)
  file(READ "${shot}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 size)
  string(SUBSTRING "${size}" 0 8 wh)
  string(SUBSTRING "${size}" 8 8 hh)
  math(EXPR w "0x${wh}")
  math(EXPR h "0x${hh}")
  if(NOT w EQUAL width OR NOT h EQUAL height)
    message(FATAL_ERROR "${shot} is ${w}x${h}, expected ${width}x${height}")
  endif()
endfunction()

string(ASCII 1 2 3 127 binary)
file(WRITE "${ini}" "[window]\nwidth = 900\nheight = forty\n${binary}\n[sound]\nmusic = 250\n")
run_game("${SCRATCH}/garbage.png")
string(REGEX MATCHALL "settings in [^\n]* not understood" warnings "${output}")
list(LENGTH warnings count)
if(NOT count EQUAL 1 OR NOT output MATCHES "line 3 \\(height\\), line 4, line 6 \\(music\\)")
  message(FATAL_ERROR "expected one warning naming lines 3, 4 and 6, got:\n${output}")
endif()
# The good width is kept, the bad height falls back on its own.
expect_png_size("${SCRATCH}/garbage.png" 900 640)

file(WRITE "${ini}" "[window]\nwidth = 720\nheight = 400\n")
run_game("${SCRATCH}/good.png")
# Every complaint about the settings names their file (the scratch folder's own name says settings too).
if(output MATCHES "settings\\.ini")
  message(FATAL_ERROR "a good settings file was complained about:\n${output}")
endif()
expect_png_size("${SCRATCH}/good.png" 720 400)
file(READ "${ini}" after)
if(NOT after STREQUAL "[window]\nwidth = 720\nheight = 400\n")
  message(FATAL_ERROR "settings.ini was rewritten although nothing changed:\n${after}")
endif()
