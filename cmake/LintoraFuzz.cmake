# Fuzz harnesses of the parsers that read outside input (tests/fuzz/).
#
# With LINTORA_FUZZ (clang only; ./dev.sh fuzz) each harness is a libFuzzer
# program fuzz_<name> in bin/, built with everything else under AddressSanitizer
# and UndefinedBehaviorSanitizer. Otherwise, with the tests, each harness is
# linked to a small driver instead and a ctest test "fuzz.<name>" replays every
# file of every corpus through it, under whatever sanitizers the build uses.

option(LINTORA_FUZZ "Build the fuzz harnesses as libFuzzer programs (clang)" OFF)

set(LINTORA_FUZZ_DIR "${CMAKE_SOURCE_DIR}/tests/fuzz")
set(LINTORA_FUZZ_HARNESSES
  project_file:lintora_pages
  project_roundtrip:lintora_pages
  load_list:lintora_loads
  column_load_list:lintora_columns
  column_bf_loads:lintora_pages
  connection_element:lintora_pages
  splice_element:lintora_pages
  ini_file:lintora_core
  steel_data:lintora_sections
  timber_data:lintora_sections
  evaluator:lintora_core
  markup:lintora_model
  script_source:lintora_pages
  notes_library:lintora_pages
  script_form:lintora_pages
  heading_template:lintora_model
  ole_side_file:lintora_pages
  page_import:lintora_pages
  received_html:lintora_pages)

function(lintora_fuzz_harness name lib)
  set(source "${LINTORA_FUZZ_DIR}/${name}_fuzz.cpp")
  if(LINTORA_FUZZ)
    add_executable(fuzz_${name} "${source}")
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
  elseif(LINTORA_BUILD_TESTS)
    add_executable(fuzz_${name} "${source}" "${LINTORA_FUZZ_DIR}/replay_main.cpp")
    add_test(NAME fuzz.${name} COMMAND fuzz_${name} "${LINTORA_FUZZ_DIR}/corpus")
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 600)
  else()
    return()
  endif()
  target_link_libraries(fuzz_${name} PRIVATE ${lib})
  target_include_directories(fuzz_${name} PRIVATE "${LINTORA_FUZZ_DIR}")
  # The project harnesses check steel beams against the shipped catalogue.
  target_compile_definitions(fuzz_${name} PRIVATE LINTORA_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
endfunction()

if(LINTORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LINTORA_FUZZ needs clang (libFuzzer)")
  endif()
  # The sanitizer flags of the whole fuzz build are given when it is configured
  # (./dev.sh fuzz), so that every library is instrumented for coverage.
endif()

foreach(entry IN LISTS LINTORA_FUZZ_HARNESSES)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 lib)
  lintora_fuzz_harness(${name} ${lib})
endforeach()
