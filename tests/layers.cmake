# Folders include one way only: the order and the check are in tools/layers/check_layers.py.
add_test(NAME include_order
         COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/layers/check_layers.py" "${CMAKE_SOURCE_DIR}")
# Every source is as clang-format writes it. The version is pinned: another one formats differently.
find_program(CLANG_FORMAT NAMES clang-format-14)
if(CLANG_FORMAT)
  add_test(NAME source_format
           COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/format/check_format.py" "${CMAKE_SOURCE_DIR}"
                   --clang-format "${CLANG_FORMAT}")
else()
  add_test(NAME source_format COMMAND /bin/sh -c "echo 'clang-format-14 is missing: scripts/bootstrap installs it' >&2; exit 1")
endif()
