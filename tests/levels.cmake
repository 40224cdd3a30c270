# The committed level data must be exactly what tools/levelgen writes.
add_test(NAME levelgen_reproduces_level_data
         COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py" --check --quiet)
