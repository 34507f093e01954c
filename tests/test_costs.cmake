# SPDX-License-Identifier: MIT
# Read by ctest after the GoogleTest suites have named their tests
# (tests/CMakeLists.txt appends it to TEST_INCLUDE_FILES with COSTS and
# LISTS set): every test in the LISTS files whose name holds the text of a
# COSTS entry ("text=seconds", the first that fits) gets that COST, so that
# ctest, which starts the costliest tests first when it has no timings of
# its own, starts the longest ones first.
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
