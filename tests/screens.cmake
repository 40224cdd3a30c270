# The desktop screens test opens a real SDL window with GLES, so it needs the GL half of the
# engine; its photographs land in screens/ in the build folder.
if(TARGET game_flow_desktop_tests)
  target_link_libraries(game_flow_desktop_tests PRIVATE engine_sdl)
endif()
