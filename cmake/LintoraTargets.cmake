# One static library per layer of each subsystem, and one test executable per layer.
#
#   lintora_<name>     logic: src/<name>/*.cpp, no Qt anywhere on its include or link path
#   lintora_<name>_ui  windows: src/<name>/ui/*.cpp, may use Qt and the logic layer
#   test_<name>        tests/<name>/*.cpp      (ctest names start with "<name>.")
#   test_<name>_ui     tests/<name>/ui/*.cpp   (ctest names start with "<name>_ui.")
#
# Subsystems stand in one order (lintora_layers); each sees only itself and
# those below it. A target's include path is a folder of the build tree that
# holds links to just those subsystem folders, so an include of a higher
# subsystem's header does not compile.

set(LINTORA_SRC "${CMAKE_SOURCE_DIR}/src")
set(LINTORA_VIEWS "${CMAKE_BINARY_DIR}/layers")

# The include folder of a layer: links named after the subsystems it may see.
function(lintora_layer_view name visible)
  set(view "${LINTORA_VIEWS}/${name}")
  file(REMOVE_RECURSE "${view}")
  file(MAKE_DIRECTORY "${view}")
  foreach(sub IN LISTS visible)
    file(CREATE_LINK "${LINTORA_SRC}/${sub}" "${view}/${sub}" SYMBOLIC)
  endforeach()
endfunction()

# The subsystems in their one order, lowest first: each may use only those
# before it, logic and windows alike.
function(lintora_layers)
  set(below "")
  set(previous "")
  foreach(name IN LISTS ARGN)
    list(APPEND below ${name})
    lintora_layer_view(${name} "${below}")
    if(previous)
      lintora_subsystem(${name} DEPENDS ${previous})
    else()
      lintora_subsystem(${name})
    endif()
    set(previous ${name})
  endforeach()
  set_property(GLOBAL PROPERTY LINTORA_LAYER_ORDER "${below}")
endfunction()

# Ninja does not rerun moc for a source that a glob has just added (the moc
# step depends only on the files it scanned before), so a new Q_OBJECT class
# would not link on an incremental build. When a target's source list changes,
# its moc stamp is dropped and the next build scans again.
function(lintora_refresh_autogen target sources)
  string(SHA1 hash "${sources}")
  if(NOT hash STREQUAL "${LINTORA_AUTOGEN_${target}}")
    file(REMOVE "${CMAKE_BINARY_DIR}/${target}_autogen/timestamp")
    set(LINTORA_AUTOGEN_${target} "${hash}" CACHE INTERNAL "")
  endif()
endfunction()

function(lintora_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB logic_sources CONFIGURE_DEPENDS "${LINTORA_SRC}/${name}/*.cpp")
  file(GLOB ui_sources CONFIGURE_DEPENDS "${LINTORA_SRC}/${name}/ui/*.cpp")

  set(logic lintora_${name})
  if(logic_sources)
    add_library(${logic} STATIC ${logic_sources})
  else()
    add_library(${logic} INTERFACE)
  endif()
  get_target_property(logic_type ${logic} TYPE)
  if(logic_type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${logic} ${scope} "${LINTORA_VIEWS}/${name}")
  target_link_libraries(${logic} ${scope} pugixml::pugixml ZLIB::ZLIB JPEG::JPEG PkgConfig::GLIB)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(${logic} ${scope} lintora_${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY LINTORA_LOGIC_TARGETS ${logic})

  if(LINTORA_BUILD_UI)
    set(ui lintora_${name}_ui)
    if(ui_sources)
      add_library(${ui} STATIC ${ui_sources})
      lintora_refresh_autogen(${ui} "${ui_sources}")
      set(uscope PUBLIC)
    else()
      add_library(${ui} INTERFACE)
      set(uscope INTERFACE)
    endif()
    target_link_libraries(${ui} ${uscope} ${logic} Qt6::Widgets Qt6::PrintSupport Qt6::Network)
    foreach(dep IN LISTS ARG_DEPENDS)
      target_link_libraries(${ui} ${uscope} lintora_${dep}_ui)
    endforeach()
  endif()

  if(LINTORA_BUILD_TESTS)
    lintora_tests(${name} "${CMAKE_SOURCE_DIR}/tests/${name}" ${logic} "")
    if(LINTORA_BUILD_UI)
      lintora_tests(${name}_ui "${CMAKE_SOURCE_DIR}/tests/${name}/ui" ${ui} "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
endfunction()

function(lintora_tests name dir lib env)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  # Every test program runs with HOME and the XDG folders in a temporary folder.
  add_executable(test_${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/hermetic_env.cpp")
  lintora_refresh_autogen(test_${name} "${sources}")
  # Tests write their compound file fixtures with libgsf itself.
  target_link_libraries(test_${name} PRIVATE ${lib} GTest::gtest GTest::gtest_main PkgConfig::GSF)
  target_include_directories(test_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  if(name MATCHES "_ui$")
    target_link_libraries(test_${name} PRIVATE Qt6::Test)
  endif()
  target_compile_definitions(test_${name} PRIVATE
    LINTORA_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    LINTORA_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  gtest_discover_tests(test_${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}")
endfunction()

# The composition root: src/app/ sees every subsystem and calls each one's
# registration with the main window at start-up. Its library holds all of
# src/app/ but main.cpp, so that tests/app/ can start the whole program.
function(lintora_app)
  get_property(order GLOBAL PROPERTY LINTORA_LAYER_ORDER)
  list(APPEND order app)
  lintora_layer_view(app "${order}")
  file(GLOB app_sources CONFIGURE_DEPENDS "${LINTORA_SRC}/app/*.cpp")
  list(FILTER app_sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(lintora_app STATIC ${app_sources})
  lintora_refresh_autogen(lintora_app "${app_sources}")
  target_include_directories(lintora_app PUBLIC "${LINTORA_VIEWS}/app")
  foreach(sub IN LISTS order)
    if(TARGET lintora_${sub}_ui)
      target_link_libraries(lintora_app PUBLIC lintora_${sub}_ui)
    endif()
  endforeach()

  add_executable(lintora "${LINTORA_SRC}/app/main.cpp")
  target_link_libraries(lintora PRIVATE lintora_app)
  # The dynamic loader looks every symbol of every library up through the
  # program's libraries in the order the program names them: named first,
  # those most looked up (Qt's core and GUI, the C++ and C libraries) are
  # found without passing the others, some 2 M instructions at each start.
  # libm stays before libc, whose few functions of the same names it has.
  target_link_options(lintora PRIVATE "LINKER:--push-state,--no-as-needed" "$<TARGET_FILE:Qt6::Core>"
                      "$<TARGET_FILE:Qt6::Gui>" -lstdc++ -l:libm.so.6 -l:libc.so.6 "$<TARGET_FILE:Qt6::Widgets>" "LINKER:--pop-state")
  set_target_properties(lintora PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

  if(LINTORA_BUILD_TESTS)
    lintora_tests(app "${CMAKE_SOURCE_DIR}/tests/app" lintora_app "QT_QPA_PLATFORM=offscreen")
    if(TARGET test_app)
      target_link_libraries(test_app PRIVATE Qt6::Test)
      # The single-copy test starts the real program twice.
      target_compile_definitions(test_app PRIVATE LINTORA_PROGRAM="$<TARGET_FILE:lintora>")
      add_dependencies(test_app lintora)
    endif()
    # Windows under a real window manager: each test starts its own Xvfb and
    # openbox, and is skipped with the reason when they are not installed.
    # They run one at a time: the window manager's timing under a loaded machine is not theirs to judge.
    file(GLOB wm_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/app/wm/*.cpp")
    add_executable(test_app_wm ${wm_sources} "${CMAKE_SOURCE_DIR}/tests/support/hermetic_env.cpp")
    lintora_refresh_autogen(test_app_wm "${wm_sources}")
    target_link_libraries(test_app_wm PRIVATE lintora_app Qt6::Test GTest::gtest GTest::gtest_main PkgConfig::XCB)
    target_include_directories(test_app_wm PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_compile_definitions(test_app_wm PRIVATE
      LINTORA_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures" LINTORA_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
    gtest_discover_tests(test_app_wm TEST_PREFIX "app_wm." DISCOVERY_MODE PRE_TEST PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# A probe compiles one source with the flags of the core's logic target, in a
# test of its own; WILL_FAIL when the build must fail.
function(lintora_compile_probe test source will_fail)
  set(target boundary_${test}_probe)
  add_library(${target} OBJECT EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/tests/boundary/${source}")
  target_link_libraries(${target} PRIVATE lintora_core)
  add_test(NAME boundary.${test} COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${target})
  # The probe's compile leaves nothing in the compiler cache of the user's home.
  set_tests_properties(boundary.${test} PROPERTIES WILL_FAIL ${will_fail} ENVIRONMENT "CCACHE_DISABLE=1")
endfunction()

function(lintora_boundary_probe)
  # The logic layer cannot reach Qt.
  lintora_compile_probe(logic_cannot_include_qt qt_in_logic.cpp TRUE)
  # A layer sees its own subsystem and those below, and none above it.
  lintora_compile_probe(layer_includes_its_own_and_lower_layers own_layer_include.cpp FALSE)
  lintora_compile_probe(layer_cannot_include_a_higher_layer higher_layer_include.cpp TRUE)

  add_test(NAME boundary.logic_does_not_include_ui
    COMMAND "${CMAKE_SOURCE_DIR}/tests/boundary/check_logic_includes.sh" "${LINTORA_SRC}")
endfunction()
