# The committed assets are exactly what tools/assetgen makes (about half a minute). The
# generator runs on this machine whatever the build's CPU, so a cross build leaves it out.
add_test(NAME assets_regenerate COMMAND "${CMAKE_SOURCE_DIR}/tools/assetgen/check_regeneration.sh")
set_tests_properties(assets_regenerate PROPERTIES TIMEOUT 300 LABELS native_only)
