# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The files an install puts below its prefix, for the desktop id ID.
set(installed_files bin/tavimo bin/tavimo-convert share/applications/${ID}.desktop share/metainfo/${ID}.metainfo.xml
    share/man/man1/tavimo.1.gz share/man/man1/tavimo-convert.1.gz share/doc/tavimo/copyright share/doc/tavimo/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/${ID}.png)
endforeach()
list(APPEND installed_files share/icons/hicolor/scalable/apps/${ID}.svg)
