# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Read by cpack before each package it makes, with the package's settings.

if(CPACK_INSTALLED_DIRECTORIES)
  include(${CMAKE_CURRENT_LIST_DIR}/cpack_source_release.cmake)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  if("${CPACK_PACKAGE_CONTACT} ${CPACK_DEBIAN_PACKAGE_HOMEPAGE}" MATCHES "example\\.org")
    message(WARNING "The package names placeholders (example.org): a public release sets TAVIMO_HOMEPAGE_URL, "
                    "TAVIMO_MAINTAINER and TAVIMO_SCREENSHOT_URL when it configures")
  endif()
  # cpack's own message ("file utility is not available") names no package.
  find_program(FILE_COMMAND file)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT FILE_COMMAND OR NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "The Debian package needs file and dpkg-dev: bash tools/setup.sh package "
                        "installs them (bash tools/package.sh sets up, builds and packages in one step)")
  endif()
endif()
