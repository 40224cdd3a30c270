# The JNI bridge, tested for real: the JDK's java loads libcragtrek.so (headless backend)
# with System.loadLibrary, a test class plays the Android host, and a small probe library
# makes the game call its host. A second run uses a broken host (methods missing,
# mistyped, throwing). Sanitizer builds skip it: their runtime would have to be preloaded
# into the JVM.
if(NOT TARGET cragtrek_android OR NOT TARGET cragtrek_host_classes OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  return()
endif()
find_package(Java COMPONENTS Runtime Development)
if(NOT Java_JAVA_EXECUTABLE OR NOT Java_JAVAC_EXECUTABLE)
  return()
endif()

set(jvm_dir "${CMAKE_CURRENT_SOURCE_DIR}/jvm")
set(jvm_out "${CMAKE_CURRENT_BINARY_DIR}/jvm")

add_library(cragtrek_jvmprobe SHARED "${jvm_dir}/probe/JvmProbe.cc")
target_include_directories(cragtrek_jvmprobe PRIVATE "${CMAKE_SOURCE_DIR}/game")
target_link_libraries(cragtrek_jvmprobe PRIVATE cragtrek_android)

file(GLOB_RECURSE host_java CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/host/android/java/*.java")
file(GLOB_RECURSE test_java CONFIGURE_DEPENDS "${jvm_dir}/java/*.java")
file(GLOB_RECURSE broken_java CONFIGURE_DEPENDS "${jvm_dir}/missing/*.java")
# The broken host has no HostServices: its run takes the test classes that do without.
set(broken_test_java ${test_java})
list(FILTER broken_test_java EXCLUDE REGEX "/HostBridgeTest\\.java$")
set(renderer_java "${CMAKE_SOURCE_DIR}/host/android/java/com/quillmere/cragtrek/CragTrekRenderer.java")

# The real host with the test classes; and the broken host, which replaces the host
# classes and keeps the renderer.
add_custom_command(
  OUTPUT "${jvm_out}/classes.stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${jvm_out}/classes" "${jvm_out}/broken"
  COMMAND "${Java_JAVAC_EXECUTABLE}" -Xlint:all -Werror -d "${jvm_out}/classes" ${host_java} ${test_java}
  COMMAND "${Java_JAVAC_EXECUTABLE}" -Xlint:all -Werror -d "${jvm_out}/broken" ${renderer_java} ${broken_java} ${broken_test_java}
  COMMAND "${CMAKE_COMMAND}" -E touch "${jvm_out}/classes.stamp"
  DEPENDS ${host_java} ${test_java} ${broken_java}
  COMMENT "Compiling the JVM test classes")
add_custom_target(cragtrek_jvm_classes ALL DEPENDS "${jvm_out}/classes.stamp")

set(jvm_library_path "$<TARGET_FILE_DIR:cragtrek_android>:$<TARGET_FILE_DIR:cragtrek_jvmprobe>")
set(jvm_env
  "CRAGTREK_ASSET_DIR=${CRAGTREK_ASSET_DIR}"
  "SDL_AUDIODRIVER=dummy"
  "SDL_VIDEODRIVER=offscreen")
set(runs jvm_host_bridge classes HostBridgeTest jvm_missing_host broken MissingHostTest)
while(runs)
  list(POP_FRONT runs name classes main)
  add_test(NAME ${name}
    COMMAND "${Java_JAVA_EXECUTABLE}" -Xcheck:jni "-Djava.library.path=${jvm_library_path}"
            -cp "${jvm_out}/${classes}" com.quillmere.cragtrek.test.${main})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${jvm_env};CRAGTREK_DATA_DIR=${jvm_out}/data-${name}"
    # The JVM's JNI checker warns instead of failing; a warning is a fault here.
    FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method"
    TIMEOUT 120)
endwhile()
