# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks that a Linux desktop
# finds the program there: its desktop entry (desktop id ID), metainfo, icons
# in every size, manual page, copyright and changelog.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --component Unspecified
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
foreach(path IN LISTS installed_files)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/${ID}.desktop entry)
foreach(line "Exec=tavimo" "Icon=${ID}" "StartupWMClass=tavimo")
  string(FIND "${entry}" "\n${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(READ ${PREFIX}/share/metainfo/${ID}.metainfo.xml metainfo)
foreach(element "<id>${ID}</id>" "<launchable type=\"desktop-id\">${ID}.desktop</launchable>")
  string(FIND "${metainfo}" "${element}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${element}")
  endif()
endforeach()
# The installed command runs on its own, from the prefix.
execute_process(COMMAND ${PREFIX}/bin/tavimo-convert --unit mm 1 in RESULT_VARIABLE status OUTPUT_VARIABLE converted)
if(NOT status EQUAL 0 OR NOT converted STREQUAL "25.4000000\n")
  message(FATAL_ERROR "the installed tavimo-convert printed \"${converted}\" (status ${status})")
endif()
