# Every level can be finished by the built-in driver within the clock (seed 1, headless).
if(TARGET cragtrek)
  foreach(level RANGE 1 60)
    add_test(NAME autoplay_level_${level}
      COMMAND cragtrek --headless --level ${level} --autoplay --seed 1
        --data-dir ${CMAKE_BINARY_DIR}/autoplay-data/${level})
    set_tests_properties(autoplay_level_${level} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
      PASS_REGULAR_EXPRESSION "result level=${level} outcome=pass "
      LABELS autoplay)
  endforeach()
endif()
