# A recorded run plays back headless to the same result line; damaged files are refused.
if(TARGET cragtrek)
  foreach(run "3;1" "23;99" "53;4242")
    list(GET run 0 level)
    list(GET run 1 seed)
    add_test(NAME replay_roundtrip_level_${level}
      COMMAND ${CMAKE_COMMAND} -DCRAGTREK=${cragtrek_run} -DLEVEL=${level} -DSEED=${seed}
        -DDIR=${CMAKE_BINARY_DIR}/replay-check/${level} -P ${CMAKE_CURRENT_SOURCE_DIR}/replay/replay_check.cmake)
    set_tests_properties(replay_roundtrip_level_${level} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
  endforeach()
endif()
