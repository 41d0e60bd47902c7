# Fails unless LIBRARY defines GetProfilePluginCategory, GetInstance,
# DeleteInstance and GetPluginInterfaceVersion in its dynamic symbol table and defines no other function
# there, apart from members of exception classes (which must cross the
# boundary) and the standard library's and Qt's weak template code.
# COMPILER is the compiler's id (CMAKE_CXX_COMPILER_ID) the library was
# built with.
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${rc}")
endif()

# Brackets and semicolons of demangled names would break the list.
string(REPLACE "[" "<" symbols "${symbols}")
string(REPLACE "]" ">" symbols "${symbols}")
string(REPLACE ";" "," symbols "${symbols}")
string(REPLACE "\n" ";" lines "${symbols}")

set(found "")
set(unexpected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ T (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^(GetProfilePluginCategory|GetInstance|DeleteInstance|GetPluginInterfaceVersion)$")
      list(APPEND found "${name}")
    elseif(NOT name MATCHES "^[A-Za-z_]+(Exception|ExceptionBase|Error)::")
      list(APPEND unexpected "${line}")
    endif()
  endif()
  # The profile library's classes cross only as exceptions. Clang alone
  # exports the comparison its map iterators define as a friend, whatever
  # the element type; nothing else of the standard library may name them.
  if(COMPILER STREQUAL "Clang"
     AND line MATCHES "^[0-9a-f]+ W std::operator==\\(std::_Rb_tree(_const)?_iterator<[^()]*> const&, std::_Rb_tree(_const)?_iterator<[^()]*> const&\\)$")
  elseif(line MATCHES "CMSF_Profile_[A-Za-z_]*" AND NOT CMAKE_MATCH_0 MATCHES "Exception(Base)?$")
    list(APPEND unexpected "${line}")
  endif()
endforeach()

list(LENGTH found found_count)
if(NOT found_count EQUAL 4)
  message(FATAL_ERROR "expected the four entry points, found: ${found}")
endif()
if(unexpected)
  string(REPLACE ";" "\n  " unexpected "${unexpected}")
  message(FATAL_ERROR "unexpected exports:\n  ${unexpected}")
endif()
