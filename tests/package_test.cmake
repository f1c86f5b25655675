# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Makes the Debian package twice with tools/package.sh, in two build folders
# under OUTPUT: the two must be the same file. Then checks its name, control
# fields and files; lintian must report no error and no warning, and none of
# the hardening tags of a build without Debian's flags.
file(REMOVE_RECURSE ${OUTPUT})
foreach(folder first second/deeper)
  execute_process(COMMAND bash ${SOURCE}/tools/package.sh ${OUTPUT}/${folder}
                  RESULT_VARIABLE status OUTPUT_VARIABLE made OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tools/package.sh ${OUTPUT}/${folder} failed:\n${log}")
  endif()
  list(APPEND debs ${made})
endforeach()
execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${OUTPUT}/first/tavimo_${VERSION}_${arch}.deb)
list(GET debs 0 first)
list(GET debs 1 second)
if(NOT first STREQUAL deb)
  message(FATAL_ERROR "tools/package.sh made \"${first}\", not ${deb}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second} RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "two builds of the package differ: ${first} ${second}")
endif()

function(expect_field field pattern)
  execute_process(COMMAND ${DPKG_DEB} --field ${deb} ${field} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${field}: \"${value}\" does not match \"${pattern}\"")
  endif()
endfunction()
expect_field(Package "^tavimo$")
string(REPLACE "." "\\." version_pattern "${VERSION}")
expect_field(Version "^${version_pattern}$")
expect_field(Section "^utils$")
expect_field(Maintainer "^Tavimo-Team <tavimo@example\\.org>$")
expect_field(Homepage "^https://tavimo\\.example\\.org$")
# fonts-liberation by hand, the Qt libraries found by dpkg-shlibdeps
expect_field(Depends "(^|, )fonts-liberation(,|$)")
expect_field(Depends "(^|, )libqt6widgets6 \\(>= [0-9.]+\\)")
expect_field(Description "^[a-z].*\n .+")

execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
foreach(path IN LISTS installed_files)
  string(FIND "${contents}" " ./usr/${path}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the package lacks /usr/${path}:\n${contents}")
  endif()
endforeach()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-info ${deb}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
message(STATUS "lintian:\n${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian reports errors or warnings")
endif()
if(report MATCHES "hardening-")
  message(FATAL_ERROR "the binary lacks Debian's hardening")
endif()
