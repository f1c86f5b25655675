# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Builds the Debian package of the build as `cpack -G DEB` does, into OUTPUT,
# and checks its name, control fields and files; then lintian must report no
# error and no warning.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUTPUT} --config ${BUILD}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${OUTPUT}/tavimo_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${OUTPUT}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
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

if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb}
                  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message(STATUS "lintian:\n${report}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian reports errors or warnings")
  endif()
endif()
