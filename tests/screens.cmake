# The desktop screens tests open a real SDL window with GLES, so they need the GL half of the
# engine, and the desktop's settings screen that the player reaches from the menus; their
# photographs land in screens/ in the build folder.
if(TARGET game_flow_desktop_tests)
  target_link_libraries(game_flow_desktop_tests PRIVATE engine_sdl cragtrek_settings)
endif()
