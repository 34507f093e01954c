# SPDX-License-Identifier: MIT
# cmake -DBENCH=<engine_bench> -DEXPECTED=<signature.txt> -P signature.cmake
#
# The engine's search signature must be the one recorded: a change that
# alters the search tree records the new one in the same commit
# (engine_bench --signature > bench/signature.txt), and one that claims the
# same tree leaves the file as it is.
execute_process(COMMAND "${BENCH}" --signature RESULT_VARIABLE code OUTPUT_VARIABLE actual ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "engine_bench --signature failed (${code}): ${errors}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  string(REPLACE "\n" ";" actual_lines "${actual}")
  string(REPLACE "\n" ";" expected_lines "${expected}")
  set(changed "")
  list(LENGTH expected_lines count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET expected_lines ${i} want)
    list(LENGTH actual_lines actual_count)
    set(got "(missing)")
    if(i LESS actual_count)
      list(GET actual_lines ${i} got)
    endif()
    if(NOT want STREQUAL got)
      string(APPEND changed "\n  recorded: ${want}\n  now:      ${got}")
    endif()
  endforeach()
  message(FATAL_ERROR "the search signature changed; if the change means to alter the search tree, "
                      "record the new one (engine_bench --signature > bench/signature.txt):${changed}")
endif()
string(REGEX MATCH "signature [0-9]+" total "${actual}")
message(STATUS "${total}, as recorded")
