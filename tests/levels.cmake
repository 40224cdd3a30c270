# The committed level data must be exactly what tools/levelgen writes.
add_test(NAME levelgen_reproduces_level_data
         COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py" --check --quiet)

# Every generated level can be driven to the finish by a plain truck at full throttle.
add_executable(levels_drive_check "${CMAKE_SOURCE_DIR}/tools/levelgen/drivecheck/DriveCheck.cpp")
target_link_libraries(levels_drive_check PRIVATE game box2d::box2d)
add_test(NAME levels_drive_check COMMAND levels_drive_check)
