# The committed level data must be exactly what tools/levelgen writes (on this machine
# whatever the build's CPU, so a cross build leaves it out).
add_test(NAME levelgen_reproduces_level_data
         COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py" --check --quiet)
set_tests_properties(levelgen_reproduces_level_data PROPERTIES LABELS native_only)

# Every generated level can be driven to the finish by a plain truck at full throttle.
add_executable(levels_drive_check "${CMAKE_SOURCE_DIR}/tools/levelgen/drivecheck/DriveCheck.cpp")
target_link_libraries(levels_drive_check PRIVATE game box2d::box2d)
add_test(NAME levels_drive_check COMMAND levels_drive_check)

# The levels as the game lays them over a few seeds: no pickup inside the ground, no module out
# of sight and reach, no loose obstacle on a run-up or where a truck comes down, no drum or log
# where it would roll away or lie at the foot of a fall. The report
# reads the game's own --dump-level output.
if(TARGET cragtrek)
  add_test(NAME levels_report
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/levelreport/levelreport.py" -b ${cragtrek_run}
      -s 1-2 -j 4)
  set_tests_properties(levels_report PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endif()

# A design aid, not a test: one level played by the built-in driver, step by step.
add_executable(driver_trace "${CMAKE_SOURCE_DIR}/tools/drivertrace/DriverTrace.cpp")
target_link_libraries(driver_trace PRIVATE game box2d::box2d)
target_compile_definitions(driver_trace PRIVATE CRAGTREK_ASSET_DIR="${CRAGTREK_ASSET_DIR}")

# The report's reachability and placement rules on small made-up levels.
add_test(NAME levels_report_rules COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/levelreport/test_levelreport.py")
