# Shared build helpers for the deliverables and the tests.

# What nearly every file of the profile library, the plug-ins and the tests
# reads first. The profile library precompiles it once and the plug-ins
# reuse that; the first test precompiles it with GoogleTest for the others
# (an executable's code model differs from a library's, so they cannot share).
set(TALLISKER_PCH_HEADERS
  <QList>
  <QMap>
  <QString>
  <QStringList>
  <QVariant>
  [["model/ProfileModel.h"]])

function(tallisker_precompile_profile_library)
  if(TALLISKER_PCH AND TARGET msf_profile)
    target_precompile_headers(msf_profile PRIVATE ${TALLISKER_PCH_HEADERS})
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
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  if(TALLISKER_PCH AND TARGET msf_profile)
    target_precompile_headers(${target} REUSE_FROM msf_profile)
  endif()
endfunction()

# tallisker_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per area; registered as one CTest test that runs
# with the build tree's program folder as working directory.
function(tallisker_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALLISKER_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TALLISKER_PROGRAM_DIR="${TALLISKER_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(TALLISKER_PCH)
    get_property(pch_owner GLOBAL PROPERTY TALLISKER_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE ${TALLISKER_PCH_HEADERS} <gtest/gtest.h>)
      set_property(GLOBAL PROPERTY TALLISKER_TEST_PCH_OWNER ${name})
    endif()
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
endfunction()
