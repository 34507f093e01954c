# SPDX-License-Identifier: MIT
# cmake -DCHECK=<include_order.cmake> -DWORK=<scratch folder> -P include_order_fixture.cmake
#
# The include-order check on two small trees made here: one in order, which
# must pass, and one with every kind of offence, which must fail listing
# exactly those lines.

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

# write(TREE PATH LINES...): a source file of the given lines.
function(write tree path)
  list(JOIN ARGN "\n" text)
  file(WRITE "${WORK}/${tree}/${path}" "// SPDX-License-Identifier: MIT\n${text}\n")
endfunction()

# run(TREE RESULT OUTPUT): the check on one tree.
function(run tree result output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK}/${tree}" -P "${CHECK}"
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

run(bad code out)
if(code EQUAL 0)
  message(FATAL_ERROR "the tree with offences passed the check:\n${out}")
endif()
set(expected
  "engine/search.cpp:2: includes \"ui/extra/thing.h\", whose folder 'ui/extra' has no floor"
  "main.cpp:1: its folder '.' has no floor"
  "state/board.h:3: includes \"rules/play.h\" from a higher floor (rules on 2, state on 1)"
  "ui/board/view.cpp:3: includes \"ui/panel/panel.h\" from its sibling ui/panel (both on floor 13)"
  "ui/extra/thing.h:1: its folder 'ui/extra' has no floor"
  "ui/storage/file.cpp:4: includes \"ui/platform/desktop.h\" from a higher floor (ui/platform on 10, ui/storage on 7)"
  "ui/widgets/disc.cpp:2: includes \"../app/main.h\" from a higher floor (ui/app on 14, ui/widgets on 9)"
)
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not report\n  ${line}\nIt said:\n${out}")
  endif()
endforeach()
list(LENGTH expected count)
if(NOT out MATCHES "include order: ${count} offence\\(s\\) in 12 files")
  message(FATAL_ERROR "the check reported other offences than the ${count} expected:\n${out}")
endif()
message(STATUS "include order check: the tree in order passes, the other fails on exactly its ${count} offences")
