# Checks of the repository itself rather than of the program's code.

# The shipped steel data file is exactly what the generator makes of the tables
# kept beside it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME data.steel_sections_regenerate
  COMMAND "${CMAKE_SOURCE_DIR}/tools/check_steel_data.sh" "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}")
