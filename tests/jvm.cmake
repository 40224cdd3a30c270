# The JNI bridge, tested for real: the JDK's java loads libcragtrek.so (headless backend)
# with System.loadLibrary and a test class plays the Android host. The shipped library
# exports its JNI entries only, so the runs that make the game call its host on demand load
# a copy of it, made of the same objects, that also holds a small probe. One run uses a
# broken host (methods missing, mistyped, throwing). Sanitizer builds skip them: their
# runtime would have to be preloaded into the JVM.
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
cragtrek_jni_library(cragtrek_jvmprobe "${jvm_dir}/probe/exports.map")
set_target_properties(cragtrek_jvmprobe PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${jvm_out}/probe-library")

file(GLOB_RECURSE host_java CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/host/android/java/*.java")
file(GLOB_RECURSE framework_java CONFIGURE_DEPENDS "${jvm_dir}/framework/*.java")
file(GLOB_RECURSE test_java CONFIGURE_DEPENDS "${jvm_dir}/java/*.java")
file(GLOB_RECURSE broken_java CONFIGURE_DEPENDS "${jvm_dir}/missing/*.java")
# The broken host has no HostServices or AudioHost: its run takes the test classes that do
# without.
set(broken_test_java ${test_java})
list(FILTER broken_test_java EXCLUDE REGEX "/(HostBridgeTest|ShippedLibraryTest|AudioRecorder|HostInputTest)\\.java$")
set(renderer_java "${CMAKE_SOURCE_DIR}/host/android/java/com/quillmere/cragtrek/CragTrekRenderer.java")

# The real host with the test classes; and the broken host, which replaces the host
# classes and keeps the renderer.
add_custom_command(
  OUTPUT "${jvm_out}/classes.stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${jvm_out}/classes" "${jvm_out}/broken"
  COMMAND "${Java_JAVAC_EXECUTABLE}" -Xlint:all -Werror -d "${jvm_out}/classes" ${host_java} ${framework_java} ${test_java}
  COMMAND "${Java_JAVAC_EXECUTABLE}" -Xlint:all -Werror -d "${jvm_out}/broken" ${renderer_java} ${framework_java} ${broken_java} ${broken_test_java}
  COMMAND "${CMAKE_COMMAND}" -E touch "${jvm_out}/classes.stamp"
  DEPENDS ${host_java} ${framework_java} ${test_java} ${broken_java}
  COMMENT "Compiling the JVM test classes")
add_custom_target(cragtrek_jvm_classes ALL DEPENDS "${jvm_out}/classes.stamp")

set(shipped_library_path "$<TARGET_FILE_DIR:cragtrek_android>")
set(probe_library_path "$<TARGET_FILE_DIR:cragtrek_jvmprobe>")
set(jvm_env
  "CRAGTREK_ASSET_DIR=${CRAGTREK_ASSET_DIR}"
  "SDL_AUDIODRIVER=dummy"
  "SDL_VIDEODRIVER=offscreen")
# The shipped library reads the progress from the files folder the host gave it (a first
# run finds none there).
set(runs
  jvm_shipped_library classes test.ShippedLibraryTest shipped "can not open file [^\n]*files-jvm_shipped_library/profiledata"
  jvm_host_bridge classes test.HostBridgeTest probe ""
  jvm_host_input classes HostInputTest probe ""
  jvm_missing_host broken test.MissingHostTest probe "")
while(runs)
  list(POP_FRONT runs name classes main library expect)
  set(expect_arg "")
  if(expect)
    set(expect_arg "-DEXPECT=${expect}")
  endif()
  add_test(NAME ${name}
    COMMAND "${CMAKE_COMMAND}" "-DJAVA=${Java_JAVA_EXECUTABLE}" "-DLIBRARY_PATH=${${library}_library_path}"
            "-DCLASSES=${jvm_out}/${classes}" "-DMAIN=com.quillmere.cragtrek.${main}"
            "-DFILES=${jvm_out}/files-${name}" ${expect_arg} -P "${jvm_dir}/run_jvm.cmake")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${jvm_env};CRAGTREK_DATA_DIR=${jvm_out}/data-${name}"
    TIMEOUT 120)
endwhile()
