# Tests that need a real GL context: the GLES device and the SDL backend (visual_tests, from
# the .cpp files in tests/visual), and photographs of the desktop build: the engine sample
# and a driving scene, each also taken on strict GLES and compared. All run on Mesa's
# software GL under SDL's offscreen driver, so only natively (see native_only in
# CMakeLists.txt).
if(TARGET visual_tests)
  target_link_libraries(visual_tests PRIVATE engine_sdl)
  # The GL tests once more on a context as strict as plain OpenGL ES 1.1: an ES context, from
  # which Mesa drops the extension that lets textures have sides that are not powers of two.
  cragtrek_discover_tests(visual_tests strict "GlesDeviceTest.*" PREFIX "strict_gles." LABEL native_only
    ENVIRONMENT CRAGTREK_GLES=1 MESA_EXTENSION_OVERRIDE=-GL_OES_texture_npot)
endif()

if(TARGET cragtrek AND EXISTS /usr/bin/python3)
  foreach(shot "engine_sample#sample#--sample" "driving_scene#level#--level 1")
    string(REPLACE "#" ";" parts "${shot}")
    list(GET parts 0 name)
    list(GET parts 1 kind)
    list(GET parts 2 args)
    add_test(NAME visual_${name}
      COMMAND ${CMAKE_COMMAND}
        -DCRAGTREK=${cragtrek_run} "-DARGS=${args}" -DKIND=${kind}
        -DSHOT=${CMAKE_BINARY_DIR}/visual/${name}.png
        -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/visual/check_screenshot.py
        -P ${CMAKE_CURRENT_SOURCE_DIR}/visual/run_visual.cmake)
    set_tests_properties(visual_${name} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;XDG_CONFIG_HOME=${CRAGTREK_TEST_CONFIG}"
      TIMEOUT 120
      LABELS native_only)
  endforeach()
endif()
