# Tests that need a real GL context: the GLES device and the SDL backend (visual_tests, from
# the .cpp files in tests/visual), and a photograph of the engine sample running in the
# desktop build. Both run on Mesa's software GL under SDL's offscreen driver.
if(TARGET visual_tests)
  target_link_libraries(visual_tests PRIVATE engine_gl)
endif()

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
