# Two runs of the desktop game on a fresh --data-dir keep the progress of the first.
if(TARGET cragtrek)
  add_test(NAME desktop_keeps_progress
    COMMAND "${CMAKE_COMMAND}" -DGAME=${cragtrek_run} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/keeps-progress
            -P "${CMAKE_CURRENT_SOURCE_DIR}/game/app/KeepsProgress.cmake")
  set_tests_properties(desktop_keeps_progress PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;XDG_CONFIG_HOME=${CRAGTREK_TEST_CONFIG}"
    TIMEOUT 300)
endif()

# The save path attacked with the real game: damaged and unreadable profiles, failing
# directories, a file-size limit, kill -9 and two games at once lose nothing (a sample of
# the attack; tools/save_attack.py without --quick runs all of it). What it attacks is the
# host kernel's, which qemu-user passes through, and some cases run the game as nobody, who
# cannot read a cross build's sysroot in root's cache: the cross builds leave it out.
if(TARGET cragtrek AND EXISTS /usr/bin/python3)
  add_test(NAME desktop_save_attack
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/save_attack.py" --game ${cragtrek_run}
            --work "${CMAKE_CURRENT_BINARY_DIR}/save-attack" --quick)
  set_tests_properties(desktop_save_attack PROPERTIES TIMEOUT 300 LABELS native_only)
endif()
