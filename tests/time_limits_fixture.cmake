# SPDX-License-Identifier: MIT
# cmake -DPYTHON=<python3> -DCTEST=<ctest> -DCHECK=<time_limits.py> -DWORK=<scratch folder> -P time_limits_fixture.cmake
#
# The time-limit check on two small test trees written here, as CMake writes
# them: one where every test has a limit, which must pass, and one where some
# have none or none that counts, which must fail naming exactly those.

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

# tree(NAME LINES...): a build tree whose tests are the given lines.
function(tree name)
  list(JOIN ARGN "\n" text)
  file(WRITE "${WORK}/${name}/CTestTestfile.cmake" "${text}\n")
endfunction()

# run(NAME RESULT OUTPUT): the check on one tree.
function(run name result output)
  execute_process(COMMAND "${PYTHON}" "${CHECK}" "${CTEST}" "${WORK}/${name}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} "${code}" PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

# A test of a subdirectory and a test a script adds when ctest runs, as
# GoogleTest suites are added, are checked too.
tree(limited
  "add_test(first true)"
  "set_tests_properties(first PROPERTIES TIMEOUT 5 LABELS quick)"
  "add_test(second true)"
  "set_tests_properties(second PROPERTIES TIMEOUT 60)"
  "subdirs(below)"
  "include(${WORK}/limited/added.cmake)")
file(WRITE "${WORK}/limited/below/CTestTestfile.cmake" "add_test(third true)\nset_tests_properties(third PROPERTIES TIMEOUT 1)\n")
file(WRITE "${WORK}/limited/added.cmake" "add_test(added true)\nset_tests_properties(added PROPERTIES TIMEOUT 9)\n")
run(limited code out)
if(NOT code EQUAL 0 OR NOT out MATCHES "all 4 tests have a TIMEOUT")
  message(FATAL_ERROR "the tree whose tests all have a limit failed the check:\n${out}")
endif()

# A test without properties, one with others only, one whose limit of 0
# means none, one in a subdirectory and one added when ctest runs; and the
# stand-in of an unbuilt suite, which fails by itself and is not named.
tree(unlimited
  "add_test(bare true)"
  "add_test(labelled true)"
  "set_tests_properties(labelled PROPERTIES LABELS slow)"
  "add_test(zero true)"
  "set_tests_properties(zero PROPERTIES TIMEOUT 0)"
  "add_test(bounded true)"
  "set_tests_properties(bounded PROPERTIES TIMEOUT 30)"
  "add_test(suite_NOT_BUILT true)"
  "subdirs(below)"
  "include(${WORK}/unlimited/added.cmake)")
file(WRITE "${WORK}/unlimited/below/CTestTestfile.cmake" "add_test(deeper true)\n")
file(WRITE "${WORK}/unlimited/added.cmake" "add_test(added true)\n")
run(unlimited code out)
if(code EQUAL 0)
  message(FATAL_ERROR "the tree with unlimited tests passed the check:\n${out}")
endif()
string(REGEX MATCHALL "no TIMEOUT: [^\n]+" names "${out}")
string(REPLACE "no TIMEOUT: " "" names "${names}")
list(SORT names)
if(NOT names STREQUAL "added;bare;deeper;labelled;zero" OR NOT out MATCHES "5 of 7 tests have no TIMEOUT")
  message(FATAL_ERROR "the check named [${names}] instead of [added;bare;deeper;labelled;zero]:\n${out}")
endif()
