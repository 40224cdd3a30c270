# Runs the desktop build of the engine sample in a real (software-rendered) GL context and
# checks the picture it leaves behind.
if(TARGET cragtrek AND EXISTS /usr/bin/python3)
  set(shot "${CMAKE_BINARY_DIR}/visual/engine_sample.png")
  add_test(NAME visual_engine_sample
    COMMAND ${CMAKE_COMMAND}
      -DCRAGTREK=$<TARGET_FILE:cragtrek>
      -DSHOT=${shot}
      -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/visual/check_screenshot.py
      -P ${CMAKE_CURRENT_SOURCE_DIR}/visual/run_visual.cmake)
  set_tests_properties(visual_engine_sample PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    TIMEOUT 120)
endif()
