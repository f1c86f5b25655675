# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run Windows programs: a wine prefix of their
# own in the directory $1 (made on first use), quiet, without the Mono and
# Gecko installers. Debian keeps wine64 and wineserver outside PATH; $wine64
# and $wineserver name them.
export WINEPREFIX=$(realpath -m "$1")
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine64" wineboot --init >/dev/null 2>&1
  "$wineserver" -w  # the prefix is complete once the server has ended
fi
