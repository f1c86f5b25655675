# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Makes the Debian package twice with tools/package.sh, in two build folders
# under OUTPUT: once from SOURCE under umask 022, once from a copy of it made
# and built under umask 077 (files 0600, folders 0700, as a checkout of a
# builder with that umask has them). The two must be the same file. Then
# checks its name, control fields and files; lintian must report no error and
# no warning, and none of the hardening tags of a build without Debian's flags.
file(REMOVE_RECURSE ${OUTPUT})
set(private_source ${OUTPUT}/source-umask-077)
# The tracked files in a checkout; elsewhere the tree without its build
# folders (BUILD is one, wherever it is).
execute_process(COMMAND bash -c [[
  set -euo pipefail
  source=$1 copy=$2 build=$3
  umask 077
  mkdir -p "$copy"
  if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$source" ]; then
    git -C "$source" ls-files -z | tar -C "$source" --null -T - -cf -
  else
    tar -C "$source" --exclude='./build*' --exclude="./${build#"$source"/}" -cf - .
  fi | tar -C "$copy" --no-same-permissions -xf -]] copy ${SOURCE} ${private_source} ${BUILD}
  RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "copying the source under umask 077 failed:\n${log}")
endif()
foreach(build first:022:${SOURCE} second/deeper:077:${private_source})
  string(REPLACE ":" ";" build ${build})
  list(GET build 0 folder)
  list(GET build 1 umask)
  list(GET build 2 source)
  execute_process(COMMAND bash -c "umask ${umask} && exec bash \"$0\" \"$1\"" ${source}/tools/package.sh ${OUTPUT}/${folder}
                  RESULT_VARIABLE status OUTPUT_VARIABLE made OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tools/package.sh ${OUTPUT}/${folder} (umask ${umask}) failed:\n${log}")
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
  execute_process(COMMAND ${DPKG_DEB} --contents ${second} OUTPUT_VARIABLE contents)
  message(FATAL_ERROR "the builds under umask 022 and 077 differ: ${first} ${second}; the second holds:\n${contents}")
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
# The Wayland plug-in, which the program's line names when it is missing.
expect_field(Recommends "^qt6-wayland$")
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
