# Every level can be finished by the built-in driver within the clock (seed 1, headless).
if(TARGET cragtrek)
  # One row of the level table per level.
  set(level_table "${CMAKE_SOURCE_DIR}/game/levels/LevelTable.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${level_table}")
  file(STRINGS "${level_table}" level_rows REGEX "^[0-9]")
  list(LENGTH level_rows level_count)
  foreach(level RANGE 1 ${level_count})
    add_test(NAME autoplay_level_${level}
      COMMAND cragtrek --headless --level ${level} --autoplay --seed 1
        --data-dir ${CMAKE_BINARY_DIR}/autoplay-data/${level})
    set_tests_properties(autoplay_level_${level} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
      PASS_REGULAR_EXPRESSION "result level=${level} outcome=pass "
      LABELS autoplay)
  endforeach()
endif()
