# clang-tidy with the repository's .clang-tidy over every source of ours. It costs many CPU
# minutes, so it is a test of one build only, asked for with CRAGTREK_TIDY.
if(CRAGTREK_TIDY)
  find_program(CLANG_TIDY clang-tidy REQUIRED)
  cmake_host_system_information(RESULT tidy_jobs QUERY NUMBER_OF_LOGICAL_CORES)
  add_test(NAME clang_tidy
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/tidy/run_tidy.py" "${CMAKE_BINARY_DIR}" -j ${tidy_jobs}
      --clang-tidy "${CLANG_TIDY}")
  set_tests_properties(clang_tidy PROPERTIES LABELS tidy PROCESSORS ${tidy_jobs})
endif()
