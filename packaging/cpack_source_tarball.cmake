# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Run by cpack after the source release: packs again what
# cpack_source_release.cmake staged, so that the same files give the same
# bytes (cpack's own archive takes the files' times and the folders' order
# from the disk): names sorted, every time SOURCE_DATE_EPOCH (when not set,
# the release date of the version's entry in CHANGELOG.md), owner and group 0,
# modes rw-r--r-- and rwxr-xr-x, xz on one thread.
find_program(TAR tar)
find_program(XZ xz)
if(NOT TAR OR NOT XZ)
  message(FATAL_ERROR "The source release needs tar and xz (Debian: tar, xz-utils)")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(mtime "@$ENV{SOURCE_DATE_EPOCH}")
else()
  set(mtime "${CPACK_TAVIMO_RELEASE_DATE} 00:00:00 UTC")
endif()
list(GET CPACK_PACKAGE_FILES 0 tarball)
execute_process(COMMAND ${TAR} -C ${CPACK_TAVIMO_RELEASE_STAGE} --sort=name --format=gnu "--mtime=${mtime}"
                        --owner=0 --group=0 --numeric-owner --mode=u+rw,go=u,go-w
                        -cf - ${CPACK_SOURCE_PACKAGE_FILE_NAME}
                COMMAND ${XZ} -9 -T1 -c
                OUTPUT_FILE ${tarball} COMMAND_ERROR_IS_FATAL ANY)
