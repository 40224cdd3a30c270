# Folders include one way only: the order and the check are in tools/layers/check_layers.py.
add_test(NAME include_order
         COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/layers/check_layers.py" "${CMAKE_SOURCE_DIR}")
