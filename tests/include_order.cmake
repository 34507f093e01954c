# SPDX-License-Identifier: MIT
# cmake -DSOURCE_DIR=<src> -P include_order.cmake
#
# The folders of src/ stand on floors, and a file may include only files of
# its own folder or of a lower floor: never upward, never across to a sibling
# on its own floor. This is the one place the order is written down.
#
# Floors, bottom to top; folders on one line are siblings.
set(floors
  "state"
  "rules"
  "record"
  "game"
  "engine net"
  "oracle learn"
  "ui/storage"
  "ui/design ui/language"
  "ui/widgets"
  "ui/platform"
  "ui/transport"
  "ui/control"
  "ui/board ui/panel ui/dialogs ui/netplay"
  "ui/app"
)
#
# Every .h and .cpp under SOURCE_DIR is read. A quoted include is looked up
# under SOURCE_DIR (and, failing that, beside the including file); one found
# in neither place is not ours (the generated version.h) and is passed over,
# as are <...> includes (Qt, the standard library). A file in a folder the
# table does not name is an error too: a new folder is given its floor here.
#
# Every source file also opens with its licence line and then one comment
# line that says its job, so the first lines of any file tell a newcomer
# where they are. That is checked for the .h and .cpp files under SOURCE_DIR
# and under the tests, bench and tools folders beside it, and for the Python
# files of the last three: there the line after the licence (which may
# follow a shebang) is a comment or opens a docstring.
# Every offence is listed as file:line, and any offence fails the check.

cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "include_order.cmake: set SOURCE_DIR to the folder to check (got '${SOURCE_DIR}')")
endif()
get_filename_component(root "${SOURCE_DIR}" REALPATH)

set(floor 0)
foreach(line IN LISTS floors)
  math(EXPR floor "${floor} + 1")
  string(REPLACE " " ";" siblings "${line}")
  foreach(folder IN LISTS siblings)
    set(floor_of_${folder} ${floor})
  endforeach()
endforeach()

# The folder of `path` (absolute, under root) relative to root; "." for root itself.
function(folder_of path out)
  get_filename_component(directory "${path}" DIRECTORY)
  file(RELATIVE_PATH relative "${root}" "${directory}")
  if(relative STREQUAL "")
    set(relative ".")
  endif()
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

set(offences "")

# The licence line, then a comment with something in it.
set(cxx_head "^// SPDX-License-Identifier: MIT\r?\n// *[^ \r\n]")
set(python_head "^(#![^\n]*\n)?# SPDX-License-Identifier: MIT\r?\n(# *[^ \r\n]|\"\"\")")

# check_head(PATH SHOWN PATTERN): an offence unless the file opens as PATTERN says.
function(check_head path shown pattern)
  file(READ "${path}" opening LIMIT 4096)
  if(NOT opening MATCHES "${pattern}")
    set(line 2)
    if(opening MATCHES "^#!")
      set(line 3)
    endif()
    list(APPEND offences "${shown}:${line}: does not open with the licence line and a comment line that says its job")
    set(offences "${offences}" PARENT_SCOPE)
  endif()
endfunction()

get_filename_component(project "${root}" DIRECTORY)
set(others "")
foreach(folder IN ITEMS tests bench tools)
  if(IS_DIRECTORY "${project}/${folder}")
    file(GLOB_RECURSE found LIST_DIRECTORIES false
      "${project}/${folder}/*.h" "${project}/${folder}/*.cpp" "${project}/${folder}/*.py")
    list(APPEND others ${found})
  endif()
endforeach()
list(SORT others)
foreach(source IN LISTS others)
  file(RELATIVE_PATH shown "${project}" "${source}")
  if(source MATCHES "\\.py$")
    check_head("${source}" "${shown}" "${python_head}")
  else()
    check_head("${source}" "${shown}" "${cxx_head}")
  endif()
endforeach()

file(GLOB_RECURSE sources LIST_DIRECTORIES false "${root}/*.h" "${root}/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH shown "${root}" "${source}")
  check_head("${source}" "${shown}" "${cxx_head}")
  folder_of("${source}" folder)
  if(NOT DEFINED floor_of_${folder})
    list(APPEND offences "${shown}:1: its folder '${folder}' has no floor in tests/include_order.cmake")
    continue()
  endif()
  set(own_floor ${floor_of_${folder}})
  get_filename_component(beside "${source}" DIRECTORY)

  # One list element per line: the characters CMake's lists treat specially
  # are taken out first; only include lines matter here.
  file(READ "${source}" text)
  string(REGEX REPLACE "[][;\\\\]" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
      get_filename_component(target "${root}/${included}" REALPATH)
    elseif(EXISTS "${beside}/${included}" AND NOT IS_DIRECTORY "${beside}/${included}")
      get_filename_component(target "${beside}/${included}" REALPATH)
    else()
      continue()
    endif()
    file(RELATIVE_PATH inside "${root}" "${target}")
    if(inside MATCHES "^\\.\\./")
      continue()  # outside the source tree
    endif()
    folder_of("${target}" target_folder)
    if(target_folder STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED floor_of_${target_folder})
      list(APPEND offences "${shown}:${number}: includes \"${included}\", whose folder '${target_folder}' has no floor")
    elseif(floor_of_${target_folder} GREATER own_floor)
      list(APPEND offences
        "${shown}:${number}: includes \"${included}\" from a higher floor (${target_folder} on ${floor_of_${target_folder}}, ${folder} on ${own_floor})")
    elseif(floor_of_${target_folder} EQUAL own_floor)
      list(APPEND offences
        "${shown}:${number}: includes \"${included}\" from its sibling ${target_folder} (both on floor ${own_floor})")
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
list(LENGTH others checked_others)
if(offences)
  list(LENGTH offences count)
  list(JOIN offences "\n" listed)
  message("${listed}")
  message(FATAL_ERROR "include order: ${count} offence(s) in ${checked} + ${checked_others} files, under ${root} and beside it")
endif()
message(STATUS "include order: ${checked} + ${checked_others} files, under ${root} and beside it, all in order")
