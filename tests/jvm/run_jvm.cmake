# Runs one JVM test: it must exit 0, the JNI checker must not warn (it warns instead of
# failing), and the output must hold EXPECT when given.
# -DJAVA=... -DLIBRARY_PATH=... -DCLASSES=... -DMAIN=... -DFILES=... [-DEXPECT=regex]
file(REMOVE_RECURSE "${FILES}")
execute_process(
  COMMAND "${JAVA}" -Xcheck:jni "-Djava.library.path=${LIBRARY_PATH}" -cp "${CLASSES}" "${MAIN}" "${FILES}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MAIN} ended with ${status}")
endif()
if(out MATCHES "WARNING in native method|FATAL ERROR in native method")
  message(FATAL_ERROR "the JNI checker complained")
endif()
if(DEFINED EXPECT AND NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "no line matches ${EXPECT}")
endif()
