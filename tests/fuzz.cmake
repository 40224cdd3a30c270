# The save-file fuzzer runs for a fixed number of inputs, most of them in memory alone. It
# carries its own sanitizers, so it runs once, from the plain build: a tree configured with
# CRAGTREK_FUZZ=ON and clang runs its own target, any other builds it with clang in a tree
# of its own at test time.
set(fuzz_runs 200000)
if(CRAGTREK_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz-corpus")
  add_test(NAME profile_fuzzer
    COMMAND profile_fuzzer -runs=${fuzz_runs} -max_len=1200 -len_control=0 -seed=1 -close_fd_mask=2
            "${CMAKE_BINARY_DIR}/fuzz-corpus" "${CMAKE_SOURCE_DIR}/fuzz/corpus")
elseif(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME profile_fuzzer
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${CMAKE_SOURCE_DIR}/fuzz -DBUILD=${CMAKE_BINARY_DIR}/fuzz-build
            -DRUNS=${fuzz_runs} -P "${CMAKE_SOURCE_DIR}/fuzz/RunFuzz.cmake")
endif()
# A cross build (gcc) would fuzz with a host clang build, so the cross builds leave it out.
if(TEST profile_fuzzer)
  set_tests_properties(profile_fuzzer PROPERTIES TIMEOUT 600 LABELS native_only)
endif()

# The replay reader's fuzzer, the same way; its seeds are real replays.
set(replay_fuzz_runs 50000)
if(CRAGTREK_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/replay-fuzz-corpus")
  add_test(NAME replay_fuzzer
    COMMAND replay_fuzzer -runs=${replay_fuzz_runs} -max_len=600 -len_control=0 -seed=1
            "${CMAKE_BINARY_DIR}/replay-fuzz-corpus" "${CMAKE_SOURCE_DIR}/fuzz/replay-corpus")
elseif(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME replay_fuzzer
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${CMAKE_SOURCE_DIR}/fuzz -DBUILD=${CMAKE_BINARY_DIR}/replay-fuzz-build
            -DRUNS=${replay_fuzz_runs} -DTARGET=replay_fuzzer -DCORPUS=${CMAKE_SOURCE_DIR}/fuzz/replay-corpus
            -DMAX_LEN=600 -P "${CMAKE_SOURCE_DIR}/fuzz/RunFuzz.cmake")
endif()
if(TEST replay_fuzzer)
  set_tests_properties(replay_fuzzer PROPERTIES TIMEOUT 600 LABELS native_only)
endif()
