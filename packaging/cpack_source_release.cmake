# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Read by cpack before the source release: stages the project's own files in
# tavimo-<version>/ with a MANIFEST of them, for cpack_source_tarball.cmake to
# pack. In a git checkout they are the files of the checked-out commit (a work
# tree that differs is warned about, and its changes stay out); elsewhere,
# say in an unpacked release, the files its MANIFEST lists, and nothing else.
list(GET CPACK_INSTALLED_DIRECTORIES 0 source)
set(stage ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/release-files)
set(top ${stage}/${CPACK_SOURCE_PACKAGE_FILE_NAME})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${top})

set(checkout FALSE)
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${source} rev-parse --show-prefix OUTPUT_VARIABLE prefix
                  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0)
    # The project is committed here (not an unpacked release inside some
    # other repository's work tree).
    execute_process(COMMAND ${GIT} -C ${source} cat-file -e HEAD:${prefix}CMakeLists.txt RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
      set(checkout TRUE)
    endif()
  endif()
endif()

if(checkout)
  execute_process(COMMAND ${GIT} -C ${source} rev-parse --short=12 HEAD OUTPUT_VARIABLE commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GIT} -C ${source} archive --format=tar HEAD:${prefix}
                  COMMAND tar -x -C ${top} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GIT} -C ${source} -c core.quotePath=false status --porcelain -- .
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(changes)
    string(REGEX REPLACE "([^\n]+)" "  \\1" changes "${changes}")
    message(WARNING "The work tree differs from commit ${commit}: the release holds the commit, "
                    "without these changes (commit them to release them):\n${changes}")
  endif()
  file(REMOVE ${top}/MANIFEST)
else()
  if(NOT EXISTS ${source}/MANIFEST)
    message(FATAL_ERROR "${source} is neither a git checkout of the project nor an unpacked source release "
                        "(it has no MANIFEST): its own files cannot be told from others, so there is no release")
  endif()
  file(STRINGS ${source}/MANIFEST listed REGEX "^[^#]")
  foreach(path IN LISTS listed)
    if(NOT EXISTS ${source}/${path} OR path STREQUAL "MANIFEST")
      message(FATAL_ERROR "MANIFEST lists ${path}, which ${source} lacks")
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    file(COPY ${source}/${path} DESTINATION ${top}/${folder})
  endforeach()
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES FALSE RELATIVE ${top} ${top}/*)
list(SORT files)
list(JOIN files "\n" files)
file(WRITE ${top}/MANIFEST "# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The files of the source release ${CPACK_SOURCE_PACKAGE_FILE_NAME}, one a line. Outside a git
# checkout cpack --config CPackSourceConfig.cmake releases exactly these.
${files}
")

set(CPACK_INSTALLED_DIRECTORIES "${top};/")
set(CPACK_IGNORE_FILES "")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_source_tarball.cmake)
set(CPACK_TAVIMO_RELEASE_STAGE ${stage})
