# Shared build helpers for the deliverables and the tests.

# What nearly every file of the profile library, the plug-ins and the tests
# reads first. The profile library precompiles it once; the plug-ins and the
# libraries without widgets reuse that. The tests precompile it again with
# their own headers below (an executable's code model differs from a
# library's, so they cannot share).
set(TALLISKER_PCH_HEADERS
  <QList>
  <QMap>
  <QString>
  <QStringList>
  <QVariant>
  [["model/ProfileModel.h"]])

# What the window libraries of editor/, paraminfo/, cmdinfo/ and shell/ read
# first: the Qt widget headers and project headers they include most, all
# from editor/ and the folders below it. The work-view library precompiles
# it; the other window libraries reuse that (their flags and Qt modules
# agree). Not the whole of <QtWidgets>: GCC loads a precompiled header whole,
# and one that large costs a small file more than it saves.
set(TALLISKER_WIDGET_PCH_HEADERS
  ${TALLISKER_PCH_HEADERS}
  <QApplication>
  <QBoxLayout>
  <QDialog>
  <QDialogButtonBox>
  <QKeyEvent>
  <QLabel>
  <QLineEdit>
  <QListWidget>
  <QMenu>
  <QPushButton>
  <QWidget>
  [["platform/StringTable.h"]]
  [["platform/Message.h"]]
  [["platform/Grid.h"]]
  [["core/CommonUtility.h"]]
  [["editor/CommandRegistry.h"]]
  [["editor/CommandManager.h"]])

# What the test programs read first: the above, the Qt file classes most of
# them use (<QFile> brings <filesystem>, the heaviest header a test reads
# after GoogleTest's), and GoogleTest. The first test precompiles it for the
# others.
set(TALLISKER_TEST_PCH_HEADERS
  ${TALLISKER_PCH_HEADERS}
  <QDir>
  <QFile>
  <QFileInfo>
  <QTemporaryDir>
  <functional>
  <memory>
  <gtest/gtest.h>)

# What the window tests (those that link Qt Test) read first besides: the
# widget headers and the project headers they include most. Precompiled once
# by a target of its own (tests/CMakeLists.txt) without QtTest: QtTest's
# targets define each test's own source and build folder, and a precompiled
# header is used only where every macro it was made with, or asks about, is
# defined alike; QtTest's headers ask about those.
set(TALLISKER_WIDGET_TEST_PCH_HEADERS
  ${TALLISKER_TEST_PCH_HEADERS}
  <QApplication>
  <QClipboard>
  <QDialog>
  <QKeyEvent>
  <QLabel>
  <QLineEdit>
  <QMenu>
  <QPushButton>
  <QTimer>
  <QWidget>
  [["platform/StringTable.h"]]
  [["platform/Message.h"]]
  [["platform/Grid.h"]]
  [["core/CommonUtility.h"]])

# tallisker_reuse_pch(<owner> <target>...)
# A precompiled header is only usable by targets compiled with the owner's
# flags, definitions and code model: reuse it only among such targets.
function(tallisker_reuse_pch owner)
  if(TALLISKER_PCH AND TARGET ${owner})
    foreach(target IN LISTS ARGN)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endforeach()
  endif()
endfunction()

# tallisker_test_code(<target>...)
# Test programs, test fixtures and test instruments are compiled for a quick
# build rather than quick code; the product libraries they link keep the
# shipped flags, so the tests still test the shipped code. The sanitizers stay
# on everywhere. Every test shares one flag set, which the shared test
# precompiled header requires.
function(tallisker_test_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE
      $<$<CONFIG:Release,MinSizeRel,RelWithDebInfo>:-O0 -g0>
      $<$<CONFIG:Debug>:-g1>)
    if(TALLISKER_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A unity batch includes the test files, so GCC takes each for a
      # header and warns that a test derives from a fixture of the
      # anonymous namespace; within one batch that is no fault.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()

function(tallisker_precompile_profile_library)
  if(TALLISKER_PCH AND TARGET msf_profile)
    target_precompile_headers(msf_profile PRIVATE ${TALLISKER_PCH_HEADERS})
  endif()
endfunction()

function(tallisker_precompile_widget_library)
  if(TALLISKER_PCH AND TARGET tallisker_editor_views)
    target_precompile_headers(tallisker_editor_views PRIVATE ${TALLISKER_WIDGET_PCH_HEADERS})
  endif()
endfunction()

# tallisker_add_command_library(<name> SOURCES ...)
# A static library whose command classes register themselves by name from
# static registrars that nothing else refers to. The archive is
# <name>_archive; <name> is what others link, and it brings in every object
# of the archive, where a plain archive link would let the linker drop the
# registrars and with them the commands' names.
function(tallisker_add_command_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name}_archive STATIC ${ARG_SOURCES})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
endfunction()

# tallisker_add_plugin(<target> OUTPUT_NAME <file base name> SOURCES ...)
# A plug-in shared object, placed in the program folder's plug-in folder.
function(tallisker_add_plugin target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${TALLISKER_PROGRAM_DIR}/PublicPlugin)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  # A plug-in must not leave symbols for the program to fill in.
  target_link_options(${target} PRIVATE ${TALLISKER_NO_UNDEFINED})
  set_property(GLOBAL APPEND PROPERTY TALLISKER_PLUGINS ${target})
  tallisker_reuse_pch(msf_profile ${target})
endfunction()

# What every test runs with. In the sanitizer build a report ends the
# program that made it, with its stack: by SIGABRT rather than an exit code,
# so that a test which runs the program and expects its exit code 1 cannot
# take a report in it for that outcome. A property of each test, so that
# ctest alone behaves as scripts/test.sh; the optimized build ignores them.
set(TALLISKER_TEST_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:abort_on_error=1")

# tallisker_test_environment()
# Every test of the calling directory, however it was added, gets the
# environment above once the directory is read to its end.
function(tallisker_test_environment)
  get_property(scheduled DIRECTORY PROPERTY TALLISKER_TEST_ENVIRONMENT_SET)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY TALLISKER_TEST_ENVIRONMENT_SET ON)
    cmake_language(DEFER CALL _tallisker_set_test_environment)
  endif()
endfunction()

function(_tallisker_set_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${TALLISKER_TEST_ENVIRONMENT})
  endif()
endfunction()

# tallisker_check_test_environment(<directory>)
# Fails the configuration when a folder at or below <directory> holds tests
# without the environment above.
function(tallisker_check_test_environment dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(set DIRECTORY ${dir} PROPERTY TALLISKER_TEST_ENVIRONMENT_SET)
  if(tests AND NOT set)
    message(FATAL_ERROR "${dir}: tests without the sanitizer options; call tallisker_test_environment() there")
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tallisker_check_test_environment(${subdir})
  endforeach()
endfunction()

# Checked once the whole tree is read.
cmake_language(DEFER CALL tallisker_check_test_environment ${CMAKE_SOURCE_DIR})

# Which runs of each test program CTest holds. <name> runs the tests in their
# written order, <name>_shuffled in an order GoogleTest shuffles (the seed is
# in the output), so that a test that relies on another's leftovers fails.
# The optimized build holds both. The sanitizer build, where every run costs
# several times as much, holds the shuffled run alone: each test still runs
# under the sanitizers and in both orders across the two builds.
if(TALLISKER_SANITIZE)
  set(_tallisker_both_orders OFF)
else()
  set(_tallisker_both_orders ON)
endif()
option(TALLISKER_TEST_BOTH_ORDERS "Run each test program in its written order and shuffled"
  ${_tallisker_both_orders})

# tallisker_test_runs(<out-var> <name>)
# The CTest names of test program <name>'s runs.
function(tallisker_test_runs out name)
  if(TALLISKER_TEST_BOTH_ORDERS)
    set(${out} ${name} ${name}_shuffled PARENT_SCOPE)
  else()
    set(${out} ${name}_shuffled PARENT_SCOPE)
  endif()
endfunction()

# tallisker_c_string(<out-var> <value>)
# <value> with its backslashes and quotes escaped, to stand between the
# quotes of a C string literal in a source that CMake writes.
function(tallisker_c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# tallisker_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per area, registered with CTest as the runs above.
# The runs of one program never run at the same time.
function(tallisker_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALLISKER_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TALLISKER_PROGRAM_DIR="${TALLISKER_PROGRAM_DIR}")
  tallisker_test_code(${name})
  # Most of what a test file costs the compiler is shared with its
  # neighbours (the precompiled header's load, the widget and project
  # headers it lacks, the GoogleTest and Qt templates every test
  # instantiates), so a test program compiles in batches of up to 16 files:
  # one compiler run for nearly every program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  if(TALLISKER_TEST_BOTH_ORDERS)
    add_test(NAME ${name} COMMAND ${name})
  endif()
  add_test(NAME ${name}_shuffled COMMAND ${name} --gtest_shuffle)
  if(TALLISKER_PCH AND "Qt6::Test" IN_LIST ARG_LIBS AND TARGET tallisker_widget_test_pch)
    # The window tests share the widget header of tests/CMakeLists.txt.
    target_precompile_headers(${name} REUSE_FROM tallisker_widget_test_pch)
  elseif(TALLISKER_PCH)
    # The others share the first test's, which holds no widget header.
    get_property(pch_owner GLOBAL PROPERTY TALLISKER_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE ${TALLISKER_TEST_PCH_HEADERS})
      set_property(GLOBAL PROPERTY TALLISKER_TEST_PCH_OWNER ${name})
    endif()
  endif()
  tallisker_test_runs(runs ${name})
  set_tests_properties(${runs} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}"
    RESOURCE_LOCK ${name})
  tallisker_test_environment()
endfunction()

# tallisker_test_cost(<seconds> <name>...)
# The longest test programs, with about the seconds one run of each takes in
# the sanitizer build. ctest starts the costliest first (the runs of one
# program never at once), so that the end of a run is not one long
# program on one core while the others wait; a fresh build folder has no
# times measured in earlier runs to order by. Call it in the folder that
# adds the tests.
function(tallisker_test_cost seconds)
  foreach(name IN LISTS ARGN)
    tallisker_test_runs(runs ${name})
    set_tests_properties(${runs} PROPERTIES COST ${seconds})
  endforeach()
endfunction()

# The process allocator of a program that ships (top-level CMakeLists.txt):
# mimalloc where the build links it. It is linked whether or not the
# program calls it by name, and before the C library, so the dynamic
# linker binds malloc, free and operator new of every library and module
# of the process to it. TALLISKER_MIMALLOC is defined for the program,
# and platform/ProcessAllocator.cpp sets the allocator up as it starts.
function(tallisker_process_allocator target)
  if(TALLISKER_USE_MIMALLOC)
    target_link_options(${target} PRIVATE LINKER:--no-as-needed)
    target_link_libraries(${target} PRIVATE mimalloc)
    target_compile_definitions(${target} PRIVATE TALLISKER_MIMALLOC)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform/ProcessAllocator.cpp)
  endif()
endfunction()
