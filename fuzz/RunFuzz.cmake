# cmake -DSOURCE=<fuzz dir> -DBUILD=<build dir> -DRUNS=<n> -P RunFuzz.cmake
# Builds the fuzzer with clang in its own tree and runs it for a fixed number of inputs.
foreach(var SOURCE BUILD RUNS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

find_program(CLANGXX NAMES clang++ clang++-14 REQUIRED)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BUILD}" -G Ninja
          -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_COMPILER=${CLANGXX}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzzer failed")
endif()

# New inputs go to a scratch corpus in the build tree; the seeds (one file of each layout)
# stay as committed. Lengths up to max_len are tried from the start so that every layout
# boundary is crossed early. Stderr of the target is closed (the reader logs a few lines
# per input); libFuzzer and the sanitizers still report on their own copy of it.
file(MAKE_DIRECTORY "${BUILD}/corpus")
execute_process(
  COMMAND "${BUILD}/profile_fuzzer" -runs=${RUNS} -max_len=1200 -len_control=0 -seed=1 -close_fd_mask=2
          "${BUILD}/corpus" "${SOURCE}/corpus"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${rc})")
endif()
