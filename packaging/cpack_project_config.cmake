# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Read by cpack before each package it makes, with the package's settings.

if(CPACK_INSTALLED_DIRECTORIES)
  # The source release: exactly the files git tracks, when the source is a
  # checkout of its own; otherwise the tree without build folders.
  list(GET CPACK_INSTALLED_DIRECTORIES 0 source)
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND ${GIT} -C ${source} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE not_a_checkout ERROR_QUIET)
  endif()
  if(GIT AND NOT not_a_checkout AND top STREQUAL source)
    execute_process(COMMAND ${GIT} -C ${source} -c core.quotePath=false ls-files
                    OUTPUT_VARIABLE tracked COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" tracked "${tracked}")
    string(REPLACE "\n" ";" tracked "${tracked}")
    set(stage ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tracked-files)
    file(REMOVE_RECURSE ${stage})
    foreach(path IN LISTS tracked)
      if(EXISTS ${source}/${path})  # a tracked file deleted in the work tree is not released
        get_filename_component(folder ${path} DIRECTORY)
        file(COPY ${source}/${path} DESTINATION ${stage}/${folder})
      endif()
    endforeach()
    set(CPACK_INSTALLED_DIRECTORIES "${stage};/")
    set(CPACK_IGNORE_FILES "")
  endif()
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # cpack's own message ("file utility is not available") names no package.
  find_program(FILE_COMMAND file)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT FILE_COMMAND OR NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "The Debian package needs file and dpkg-dev: bash tools/setup.sh package "
                        "installs them (bash tools/package.sh sets up, builds and packages in one step)")
  endif()
endif()
