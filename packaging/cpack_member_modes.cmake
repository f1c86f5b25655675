# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Run by cpack after it has made its packages. A Debian package is an ar
# archive whose member headers carry the modes its three members had on disk,
# where the builder's umask left them: each is written as 100644, as dpkg-deb
# writes it, so that the package's bytes do not depend on the umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(READ ${package} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    continue()
  endif()
  file(SIZE ${package} size)
  file(WRITE ${package}.mode "100644  ")
  set(header 8)
  while(header LESS size)
    # A member's header: name 16, date 12, owner 6, group 6, mode 8, size 10,
    # "`\n"; its data follow, padded to an even length.
    file(READ ${package} member_size OFFSET ${header} LIMIT 58)
    string(SUBSTRING "${member_size}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE ${package}.mode COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE ${package}.mode)
endforeach()
