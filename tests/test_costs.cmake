# SPDX-License-Identifier: MIT
# Read by ctest after the GoogleTest suites or the end-to-end groups have
# named their tests (tests/CMakeLists.txt appends it to TEST_INCLUDE_FILES
# with COSTS and LISTS set): every test in the LISTS files whose name holds
# the text of a COSTS entry ("text=seconds", the first that fits) gets that
# COST, so that ctest, which starts the costliest tests first when it has no
# timings of its own, starts the longest ones first. With no LISTS, each
# entry's text is the whole name of a test, which gets its COST if it was
# registered.
if(NOT LISTS)
  foreach(entry IN LISTS COSTS)
    string(REGEX MATCH "^(.*)=([0-9]+)$" parts "${entry}")
    set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES COST ${CMAKE_MATCH_2})
  endforeach()
  return()
endif()
file(GLOB lists ${LISTS})
foreach(list IN LISTS lists)
  file(STRINGS "${list}" added REGEX "^add_test\\(")
  foreach(line IN LISTS added)
    if(NOT line MATCHES "^add_test\\(\\[=\\[([^]]*)\\]=\\]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    foreach(entry IN LISTS COSTS)
      string(REGEX MATCH "^(.*)=([0-9]+)$" parts "${entry}")
      string(FIND "${name}" "${CMAKE_MATCH_1}" at)
      if(at GREATER -1)
        set_tests_properties("${name}" PROPERTIES COST ${CMAKE_MATCH_2})
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
