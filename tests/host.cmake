# The desktop host's own code (command line, main loop) is tested from its small library.
if(TARGET host_tests AND TARGET cragtrek_desktop)
  target_link_libraries(host_tests PRIVATE cragtrek_desktop)
endif()
