# cmake -DSOURCE=<fuzz dir> -DBUILD=<build dir> -DRUNS=<n> [-DTARGET=<fuzzer>] [-DCORPUS=<seeds>]
#       [-DMAX_LEN=<bytes>] -P RunFuzz.cmake
# Builds one fuzzer with clang in its own tree and runs it for a fixed number of inputs.
if(NOT DEFINED TARGET)
  set(TARGET profile_fuzzer)
endif()
if(NOT DEFINED CORPUS)
  set(CORPUS "${SOURCE}/corpus")
endif()
if(NOT DEFINED MAX_LEN)
  set(MAX_LEN 1200)
endif()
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
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target "${TARGET}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzzer failed")
endif()

# New inputs go to a scratch corpus in the build tree; the seeds stay as committed. Lengths
# up to max_len are tried from the start so that every size boundary is crossed early. Stderr of the target is closed (the reader logs a few lines
# per input); libFuzzer and the sanitizers still report on their own copy of it.
file(MAKE_DIRECTORY "${BUILD}/corpus")
execute_process(
  COMMAND "${BUILD}/${TARGET}" -runs=${RUNS} -max_len=${MAX_LEN} -len_control=0 -seed=1 -close_fd_mask=2
          "${BUILD}/corpus" "${CORPUS}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${rc})")
endif()
