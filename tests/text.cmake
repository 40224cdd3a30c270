# The text tests hold the engine's own rasteriser against SDL_ttf's, which the desktop drew
# with before: the game's layouts were made with it.
if(TARGET engine_render_tests)
  target_link_libraries(engine_render_tests PRIVATE SDL2_ttf::SDL2_ttf)
endif()
