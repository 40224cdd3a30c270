# The JNI library as an Android device would take it: its needed libraries and its exports
# (see android/check_library.cmake). The cross builds run the same check on their library.
if(NOT TARGET cragtrek_android)
  return()
endif()
find_program(CRAGTREK_READELF NAMES readelf)
set(readelf "${CMAKE_READELF}")
if(NOT readelf)
  set(readelf "${CRAGTREK_READELF}")
endif()
# Box2D from Debian's shared library (an imported target) is the one thing a build may still
# need that a device lacks; Box2D built here is linked in.
set(prebuilt_box2d OFF)
if(TARGET box2d::box2d)
  get_target_property(prebuilt_box2d box2d::box2d IMPORTED)
endif()
# A sanitizer build links the sanitizers' runtimes, which no shipped library carries.
set(sanitized OFF)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(sanitized ON)
endif()
add_test(NAME android_library_interface
  COMMAND "${CMAKE_COMMAND}" "-DLIBRARY=$<TARGET_FILE:cragtrek_android>" "-DREADELF=${readelf}"
          "-DNM=${CMAKE_NM}" "-DPREBUILT_BOX2D=${prebuilt_box2d}" "-DSANITIZED=${sanitized}" -P "${CMAKE_CURRENT_SOURCE_DIR}/android/check_library.cmake")
