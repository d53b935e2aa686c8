# Checks of the repository itself rather than of the program's code.

# The shipped steel data file is exactly what the generator makes of the tables
# in tools/section_tables.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME data.steel_sections_regenerate
  COMMAND "${CMAKE_SOURCE_DIR}/tools/check_steel_data.sh" "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}")

# Every C++ file follows .clang-format. Releases of clang-format lay some code
# out differently; the files are kept to Debian's, which dev.sh installs.
find_program(LINTORA_CLANG_FORMAT clang-format REQUIRED)
add_test(NAME format.clang_format
  COMMAND "${CMAKE_SOURCE_DIR}/tools/check_format.sh" "${LINTORA_CLANG_FORMAT}" "${CMAKE_SOURCE_DIR}")
