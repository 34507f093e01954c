# SPDX-License-Identifier: MIT
# Brings a copy of the translation up to date with the sources and fails when
# any text is left without its translation.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${WORK})
execute_process(
  COMMAND ${LUPDATE} -silent -I ${INCLUDE} -recursive ${SOURCES} -ts ${WORK}/${name} -no-obsolete -locations none
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
file(READ ${WORK}/${name} text)
string(REGEX MATCHALL "type=\"unfinished\"" missing "${text}")
list(LENGTH missing count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} text(s) have no translation in ${name}: run the update_translations target and "
    "translate every message marked unfinished (see ${WORK}/${name}).")
endif()
