# The desktop host's own code (command line, main loop, host bridge) is tested from its small
# library, which every test links, and the settings file from its own; the executable's
# contract (exit statuses, the autoplay result line) by running it.
if(TARGET host_tests AND TARGET cragtrek_settings)
  target_link_libraries(host_tests PRIVATE cragtrek_settings)
endif()

if(TARGET cragtrek)
  set(cli_cases
    "bad_argument#--level 61#2#--level needs a level number from 1 to 60.*usage: cragtrek"
    "unknown_option#--wheels 4#2#unknown option.*usage: cragtrek"
    "help#--help#0#usage: cragtrek"
    "headless_screenshot#--headless --screenshot x.png#2#needs a window"
    "dump_needs_a_level#--headless --dump-level x.json#2#--dump-level needs --headless and --level"
    "dump_unwritable#--headless --level 3 --dump-level ${CMAKE_BINARY_DIR}/no-such-dir/x.json#1#can not write the level"
    "sample_headless#--sample --headless --frames 120#0#.*"
    "has_gs_setting#--headless --level 1 --seconds 93 --has-gs 0 --verbose#0#hasGS 1: 0"
    "headless_autoplay#--headless --autoplay --level 1 --seed 1#0#result level=1 outcome=(pass|wreck|timeout) score="
    "quiet_without_verbose#--headless --autoplay --level 3 --seed 1#0#^result level=3 [a-z0-9_= ]*.(can not open file [^ ]*profiledata.)?$"
    "no_assets#--headless --autoplay --asset-dir ${CMAKE_CURRENT_SOURCE_DIR}/host#1#data in .*/tests/host is incomplete.*missing: manifest.txt"
    "window_finds_every_file#--level 1 --frames 30#0#^(can not open file [^ ]*profiledata.)?$")
  foreach(case ${cli_cases})
    string(REPLACE "#" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 args)
    list(GET parts 2 status)
    list(GET parts 3 expected)
    add_test(NAME cragtrek_cli_${name}
      COMMAND ${CMAKE_COMMAND} -DCRAGTREK=${cragtrek_run} "-DARGS=${args}" -DEXPECT_STATUS=${status}
        "-DEXPECT_OUTPUT=${expected}" -DDATA_DIR=${CMAKE_BINARY_DIR}/cli/${name}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/host/cli_check.cmake)
    set_tests_properties(cragtrek_cli_${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
  endforeach()
  # It opens a window, which a cross build's emulated run has no GL for.
  set_tests_properties(cragtrek_cli_window_finds_every_file PROPERTIES LABELS native_only)

  add_test(NAME cragtrek_manpage_matches_help
    COMMAND ${CMAKE_COMMAND} -DCRAGTREK=${cragtrek_run} -DMANPAGE=${CMAKE_SOURCE_DIR}/dist/cragtrek.6
      -P ${CMAKE_CURRENT_SOURCE_DIR}/host/manpage_check.cmake)

  # A fixed seed dresses the level and drives it the same way every time.
  add_test(NAME cragtrek_cli_seed_repeats
    COMMAND ${CMAKE_COMMAND} -DCRAGTREK=${cragtrek_run}
      "-DARGS=--headless --autoplay --level 7 --seed 12345" -DDATA=${CMAKE_BINARY_DIR}/cli-seed
      -P ${CMAKE_CURRENT_SOURCE_DIR}/host/repeat_check.cmake)
  set_tests_properties(cragtrek_cli_seed_repeats PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endif()

if(TARGET cragtrek)
  add_test(NAME cragtrek_settings_file
    COMMAND ${CMAKE_COMMAND} -DCRAGTREK=${cragtrek_run} -DSCRATCH=${CMAKE_BINARY_DIR}/settings-file
      -P ${CMAKE_CURRENT_SOURCE_DIR}/host/settings_check.cmake)
  set_tests_properties(cragtrek_settings_file PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endif()

if(TARGET host_window_tests)
  target_link_libraries(host_window_tests PRIVATE cragtrek_settings)
endif()
