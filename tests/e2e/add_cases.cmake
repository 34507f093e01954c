# SPDX-License-Identifier: MIT
# Registers one group of end-to-end cases as ctest starts, from the list the
# group's program or script prints of its own cases, so that a case added
# there runs without an edit here. Included by the file kolmaret_e2e_group
# (CMakeLists.txt) writes for the group, which sets:
#   group        the group's name, for messages; name: the same as an identifier
#   listing      the command that prints the cases, one a line ("name" or "name()")
#   sources      files whose change means the list is read again
#   prefix       a command the case runs under, or nothing
#   server       own_x_server.sh, which runs the case in an X server of its own
#   screen       WIDTHxHEIGHT of that server; screens: CASE=WIDTHxHEIGHT where another
#   command      the command that runs one case, given the case's name after it
#   environment  the cases' ENVIRONMENT; properties: their other properties
#   timeout      the time limit of one case
#   work         a folder for the cached list
#   cmake        the cmake program, which reports a group that cannot be listed
# A group whose cases cannot be listed stands as one failing test that says why.
cmake_policy(VERSION 3.25)

# not_listed(REASON): the group's stand-in test, failing with REASON.
function(not_listed reason)
  set(script "${work}/${name}_not_listed.cmake")
  file(WRITE "${script}" "message(FATAL_ERROR [==[the ${group} end-to-end cases: ${reason}]==])\n")
  add_test("e2e_${name}_NOT_LISTED" "${cmake}" -P "${script}")
  set_tests_properties("e2e_${name}_NOT_LISTED" PROPERTIES TIMEOUT "${timeout}")
endfunction()

block()
  foreach(source IN LISTS sources)
    if(NOT EXISTS "${source}")
      not_listed("${source} is not built")
      return()
    endif()
  endforeach()

  # The list is read again whenever a source is newer than the copy kept.
  set(cache "${work}/${name}_cases.txt")
  set(fresh FALSE)
  if(EXISTS "${cache}")
    set(fresh TRUE)
    foreach(source IN LISTS sources)
      if("${source}" IS_NEWER_THAN "${cache}")
        set(fresh FALSE)
      endif()
    endforeach()
  endif()
  if(fresh)
    file(STRINGS "${cache}" cases)
  else()
    execute_process(COMMAND ${listing} RESULT_VARIABLE code OUTPUT_VARIABLE printed ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT code EQUAL 0)
      not_listed("listing them failed (${code}):\n${printed}${errors}")
      return()
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${printed}")
    set(cases)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "\\(\\)$" "" case "${line}")
      if(NOT case MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        not_listed("the list holds a line that names no case: ${line}")
        return()
      endif()
      list(APPEND cases "${case}")
    endforeach()
    if(NOT cases)
      not_listed("the list is empty")
      return()
    endif()
    list(JOIN cases "\n" text)
    file(WRITE "${cache}" "${text}\n")
  endif()

  foreach(entry IN LISTS screens)
    string(REGEX MATCH "^[^=]+" case "${entry}")
    if(NOT case IN_LIST cases)
      not_listed("a screen is given for ${case}, which is no case of theirs")
      return()
    endif()
  endforeach()

  foreach(case IN LISTS cases)
    set(size "${screen}")
    foreach(entry IN LISTS screens)
      if(entry MATCHES "^${case}=(.+)$")
        set(size "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    add_test("e2e_${case}" ${prefix} "${server}" "${size}x24" ${command} "${case}")
    set_tests_properties("e2e_${case}" PROPERTIES ENVIRONMENT "${environment}" TIMEOUT "${timeout}" LABELS e2e ${properties})
  endforeach()
endblock()
