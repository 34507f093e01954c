# SPDX-License-Identifier: MIT
# Builds a MIME database from the game's type alone; update-mime-database
# refuses (or warns about) a definition it cannot read.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/packages")
file(COPY_FILE "${SOURCE}" "${WORK}/packages/kolmaret.xml")
execute_process(COMMAND update-mime-database -V "${WORK}" RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET
                TIMEOUT 30)
if(NOT result EQUAL 0 OR errors MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "update-mime-database: ${result}\n${errors}")
endif()
file(STRINGS "${WORK}/globs2" globs)
if(NOT "${globs}" MATCHES "application/x-kolmaret:\\*\\.kolmaret")
  message(FATAL_ERROR "no glob *.kolmaret in ${WORK}/globs2: ${globs}")
endif()
