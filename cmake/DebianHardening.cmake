# SPDX-License-Identifier: MIT
# The release build and its package take Debian's hardening (hardening=+all):
# the program will one day listen on a port, so it is built as Debian builds
# what it ships. Only the hardening flags are kept; dpkg-buildflags' own -O2
# and -g would override what the build type chose. The flags are applied per
# target by kolmaret_target_defaults, never globally.
set(KOLMARET_HARDENING_COMPILE_OPTIONS "")
set(KOLMARET_HARDENING_LINK_OPTIONS "")
set(KOLMARET_HARDENED OFF)

if(CMAKE_BUILD_TYPE STREQUAL "Release")
  find_program(KOLMARET_DPKG_BUILDFLAGS dpkg-buildflags)
  if(KOLMARET_DPKG_BUILDFLAGS)
    set(hardening_flags "")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${KOLMARET_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result ERROR_QUIET)
      if(result EQUAL 0)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(APPEND hardening_flags ${flags})
      endif()
    endforeach()
    foreach(flag IN LISTS hardening_flags)
      if(flag MATCHES "^-fstack-protector|^-fstack-clash-protection$|^-fcf-protection|^-D_FORTIFY_SOURCE=|^-Wformat|^-Werror=format-security$")
        list(APPEND KOLMARET_HARDENING_COMPILE_OPTIONS ${flag})
      elseif(flag MATCHES "^-Wl,-z,(relro|now)$")
        list(APPEND KOLMARET_HARDENING_LINK_OPTIONS ${flag})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES KOLMARET_HARDENING_COMPILE_OPTIONS)
    list(REMOVE_DUPLICATES KOLMARET_HARDENING_LINK_OPTIONS)
  endif()

  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
  if(KOLMARET_HARDENING_LINK_OPTIONS AND CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(KOLMARET_HARDENED ON)
    string(REPLACE ";" " " shown "${KOLMARET_HARDENING_COMPILE_OPTIONS};${KOLMARET_HARDENING_LINK_OPTIONS}")
    message(STATUS "Hardened release build (Debian hardening=+all, PIE): ${shown}")
  else()
    set(KOLMARET_HARDENING_COMPILE_OPTIONS "")
    set(KOLMARET_HARDENING_LINK_OPTIONS "")
    message(WARNING "This release build is NOT hardened: dpkg-buildflags (package dpkg-dev) or PIE linking is missing")
  endif()
endif()
