# Two runs of the desktop game on a fresh --data-dir keep the progress of the first.
if(TARGET cragtrek)
  add_test(NAME desktop_keeps_progress
    COMMAND "${CMAKE_COMMAND}" -DGAME=$<TARGET_FILE:cragtrek> -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/keeps-progress
            -P "${CMAKE_CURRENT_SOURCE_DIR}/game/app/KeepsProgress.cmake")
  set_tests_properties(desktop_keeps_progress PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
    TIMEOUT 300)
endif()
