# SPDX-License-Identifier: MIT
# Run by `cmake --install` and cpack: writes the desktop entry with Exec
# naming the program where this install puts it, followed by the entry's
# field codes (%f). <prefix>/games is on Debian's PATH, but not on every
# system's, and ~/.local/games on none.
# Expects KOLMARET_DESKTOP_SOURCE, KOLMARET_DESKTOP_STAGED, KOLMARET_PROGRAM
# (relative to the prefix) and KOLMARET_APPLICATIONS_DIR.

set(program "${CMAKE_INSTALL_PREFIX}/${KOLMARET_PROGRAM}")
# A prefix with spaces or the entry's reserved characters needs the quoted
# form of the Desktop Entry Specification, or the launcher splits the path
# or expands parts of it.
if(program MATCHES "[^-A-Za-z0-9_./+]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
  set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" program "${program}")
# Backslashes are escaped once more as the value is a string.
string(REPLACE "\\" "\\\\" program "${program}")

file(READ "${KOLMARET_DESKTOP_SOURCE}" entry)
string(REGEX MATCH "\nExec=[^ \n]*([^\n]*)\n" exec_line "${entry}")
if(exec_line STREQUAL "")
  message(FATAL_ERROR "${KOLMARET_DESKTOP_SOURCE} has no Exec line to point at ${program}")
endif()
set(field_codes "${CMAKE_MATCH_1}")
string(REPLACE "${exec_line}" "\nExec=${program}${field_codes}\n" configured "${entry}")
file(WRITE "${KOLMARET_DESKTOP_STAGED}" "${configured}")
file(INSTALL "${KOLMARET_DESKTOP_STAGED}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${KOLMARET_APPLICATIONS_DIR}")
