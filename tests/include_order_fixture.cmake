# SPDX-License-Identifier: MIT
# cmake -DCHECK=<include_order.cmake> -DWORK=<scratch folder> -P include_order_fixture.cmake
#
# The include-order check on two small projects made here: one in order,
# which must pass, and one with every kind of offence, which must fail
# listing exactly those lines.

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

# write(TREE PATH LINES...): a source file of the project's src/ folder,
# opening as it should, then the given lines.
function(write tree path)
  list(JOIN ARGN "\n" text)
  file(WRITE "${WORK}/${tree}/src/${path}" "// SPDX-License-Identifier: MIT\n// What it is for.\n${text}\n")
endfunction()

# write_whole(TREE PATH LINES...): a file of the project made of exactly the given lines.
function(write_whole tree path)
  list(JOIN ARGN "\n" text)
  file(WRITE "${WORK}/${tree}/${path}" "${text}\n")
endfunction()

# run(TREE RESULT OUTPUT): the check on one project's src/ folder.
function(run tree result output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK}/${tree}/src" -P "${CHECK}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} "${code}" PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

# In order: downward, within a folder, by a path relative to the file, and
# includes that are not the tree's own (a generated header, Qt, the standard
# library, a name in a comment line).
write(good state/board.h "#pragma once" "#include <array>")
write(good state/board.cpp "#include \"state/board.h\"" "#include \"board.h\"")
write(good rules/play.cpp "#include \"state/board.h\"" "#include \"../state/board.h\"" "#include \"version.h\"")
write(good engine/search.h "#pragma once" "#include \"rules/play.h\"")
write(good rules/play.h "#pragma once")
write(good ui/widgets/disc.h "#pragma once" "#include <QWidget>" "#include \"ui/storage/file.h\"")
write(good ui/storage/file.h "#pragma once" "#include \"engine/search.h\"")
write(good ui/app/main.cpp "// #include \"ui/app/nothing.h\"" "#include \"ui/board/view.h\"" "#include \"ui/platform/desktop.h\""
      "  #  include \"state/board.h\"")
write(good ui/board/view.h "#pragma once" "#include \"ui/control/control.h\"")
write(good ui/control/control.h "#pragma once" "#include \"ui/storage/file.h\"")
write(good ui/platform/desktop.h "#pragma once")
write(good ui/platform/desktop.cpp "#include \"ui/platform/desktop.h\"" "#include \"ui/widgets/disc.h\"")
# Beside src/, heads only: tests, benchmarks and tools in C++ and Python,
# a Python file with or without a shebang, its job as a comment or a docstring.
write_whole(good tests/rules/play_test.cpp "// SPDX-License-Identifier: MIT" "// The rules played." "#include <gtest/gtest.h>")
write_whole(good tests/e2e/driver.py "#!/usr/bin/python3" "# SPDX-License-Identifier: MIT" "\"\"\"Drives the program." "\"\"\"")
write_whole(good tests/limits.py "# SPDX-License-Identifier: MIT" "# Checks the limits." "import sys")
write_whole(good bench/core_bench.cpp "// SPDX-License-Identifier: MIT" "// How fast a move is." "int main() {}")
write_whole(good tools/match/match.h "// SPDX-License-Identifier: MIT" "// A match." "#pragma once")
write_whole(good tests/fuzz/README.md "# Not a source file: not read.")

run(good code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the tree in order failed the check:\n${out}")
endif()

# Every kind of offence, each on a known line.
write(bad state/board.h "#pragma once" "#include \"rules/play.h\"")                     # upward
write(bad rules/play.h "#pragma once")
write(bad ui/storage/file.cpp "#include <QFile>" "" "#include \"ui/platform/desktop.h\"")  # upward, one floor
write(bad ui/platform/desktop.h "#pragma once")
write(bad ui/board/view.cpp "#include \"ui/board/view.h\"" "#include \"ui/panel/panel.h\"")  # sibling, upper floor
write(bad ui/board/view.h "#pragma once")
write(bad ui/panel/panel.h "#pragma once")
write(bad ui/widgets/disc.cpp "#include \"../app/main.h\"")                              # upward, relative
write(bad ui/app/main.h "#pragma once")
write(bad ui/extra/thing.h "#pragma once")                                              # no floor
write(bad engine/search.cpp "#include \"ui/extra/thing.h\"")                            # into a folder with no floor
write(bad main.cpp "#include \"ui/app/main.h\"")                                        # the root has no floor
write_whole(bad src/rules/move.h "// SPDX-License-Identifier: MIT" "#pragma once" "// Too late.")  # no job line
write_whole(bad tests/rules/play_test.cpp "// SPDX-License-Identifier: MIT" "" "// Too late.")      # a blank line first
write_whole(bad bench/core_bench.cpp "// SPDX-License-Identifier: MIT" "//" "// Too late.")        # an empty comment
write_whole(bad tools/match/match.h "// What it is for." "// SPDX-License-Identifier: MIT")        # no licence line first
write_whole(bad tests/e2e/driver.py "#!/usr/bin/python3" "# SPDX-License-Identifier: MIT" "import sys")  # no job line
write_whole(bad tests/limits.py "# SPDX-License-Identifier: MIT" "# Checks the limits.")         # in order

run(bad code out)
if(code EQUAL 0)
  message(FATAL_ERROR "the tree with offences passed the check:\n${out}")
endif()
set(expected
  "engine/search.cpp:3: includes \"ui/extra/thing.h\", whose folder 'ui/extra' has no floor"
  "main.cpp:1: its folder '.' has no floor"
  "state/board.h:4: includes \"rules/play.h\" from a higher floor (rules on 2, state on 1)"
  "ui/board/view.cpp:4: includes \"ui/panel/panel.h\" from its sibling ui/panel (both on floor 13)"
  "ui/extra/thing.h:1: its folder 'ui/extra' has no floor"
  "ui/storage/file.cpp:5: includes \"ui/platform/desktop.h\" from a higher floor (ui/platform on 10, ui/storage on 7)"
  "ui/widgets/disc.cpp:3: includes \"../app/main.h\" from a higher floor (ui/app on 14, ui/widgets on 9)"
  "rules/move.h:2: does not open with the licence line and a comment line that says its job"
  "tests/rules/play_test.cpp:2: does not open with the licence line and a comment line that says its job"
  "bench/core_bench.cpp:2: does not open with the licence line and a comment line that says its job"
  "tools/match/match.h:2: does not open with the licence line and a comment line that says its job"
  "tests/e2e/driver.py:3: does not open with the licence line and a comment line that says its job"
)
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not report\n  ${line}\nIt said:\n${out}")
  endif()
endforeach()
list(LENGTH expected count)
if(NOT out MATCHES "include order: ${count} offence\\(s\\) in 13 \\+ 5 files")
  message(FATAL_ERROR "the check reported other offences than the ${count} expected:\n${out}")
endif()
message(STATUS "include order check: the tree in order passes, the other fails on exactly its ${count} offences")
