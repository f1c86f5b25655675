#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Builds the Windows program on Debian with MinGW-w64: Qt's qtbase from
# Debian's own qt6-base source, cross-built once into a cache directory, then
# tavimo.exe and tavimo-convert.exe, a deployment folder with the licence
# texts, a zip and an NSIS installer (both reproducible: SOURCE_DATE_EPOCH, or
# the last commit's time, fixes every time stamp) with their SHA256SUMS, and a
# smoke test of both programs from the zip and of the installer under wine64
# and Xvfb.
#
#   bash tools/build-windows.sh              everything
#   bash tools/build-windows.sh --cached-qt  the same, but only with a matching
#                                            cached Qt; exits with 3 without one
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

cache=$HOME/.cache/tavimo
qt_prefix=$cache/qt-mingw
build=build-windows
jobs=${TAVIMO_JOBS:-$(nproc)}  # a shared machine sets fewer
version=$(sed -n -E 's/^project\(tavimo VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
homepage=$(sed -n -E 's/.*HOMEPAGE_URL "([^"]+)".*/\1/p' CMakeLists.txt)
[ -n "$homepage" ] || { echo "no HOMEPAGE_URL in CMakeLists.txt" >&2; exit 1; }
package=tavimo-$version-win64
mingw_bin=x86_64-w64-mingw32

# --- Qt for MinGW -----------------------------------------------------------

qt_configure_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  # Core, Gui and Widgets with the windows platform plugin; OpenGL stays on
  # because the plugin does not build without it in 6.4.
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_testlib=OFF
  -DFEATURE_xml=OFF
  # The Debian source has no wintab.h.
  -DFEATURE_tabletevent=OFF
  # The program draws its pictures from pixels and ships no image format
  # plug-in; gif and ico stay on only so that the cached Qt stays valid.
  -DFEATURE_gif=ON -DFEATURE_ico=ON -DFEATURE_jpeg=OFF
)

# What the cached Qt was built from; a different source, option set, tool
# chain file (its comments aside) or compiler means a new build.
qt_stamp() {
  printf '%s\n' "qt6-base $qt_source_version" "${qt_configure_options[@]}"
  grep -v '^[[:space:]]*#' cmake/mingw-w64-x86_64.cmake | sha256sum
  "$mingw_bin-g++-posix" --version | head -n 1
}

# A private apt configuration with deb-src entries derived from the system's
# own sources, so that the system's apt set-up stays as it is.
private_apt() {
  local dir=$1
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : > "$dir/sources.list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" >> "$dir/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '/^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) print "Types: deb-src"; else print; next } { print }' \
        "$file" > "$dir/sources.list.d/$(basename "$file")"
  done
  {
    echo "Dir::Etc::SourceList \"$dir/sources.list\";"
    echo "Dir::Etc::SourceParts \"$dir/sources.list.d\";"
    echo "Dir::State::Lists \"$dir/lists\";"
    echo "Dir::Cache \"$dir/cache\";"
    # The private directories are the invoking user's; apt's download user
    # may not reach them.
    [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";'
  } > "$dir/apt.conf"
}

fetch_qt_source() {
  local work=$1
  local apt_dir=$work/apt
  private_apt "$apt_dir"
  export APT_CONFIG=$apt_dir/apt.conf
  # A source without deb-src entries only warns; the fetch below fails then.
  apt-get update -qq || true
  mkdir -p "$work/source"
  (cd "$work/source" && apt-get source --download-only -qq "qt6-base=$qt_source_version")
  unset APT_CONFIG
  local dsc
  dsc=$(ls "$work"/source/qt6-base_*.dsc)
  rm -rf "$work/qtbase"
  dpkg-source --no-check -x "$dsc" "$work/qtbase" > "$work/unpack.log" 2>&1
}

qt_is_cached() { [ -f "$qt_prefix/tavimo-qt.stamp" ] && [ "$(qt_stamp)" = "$(cat "$qt_prefix/tavimo-qt.stamp")" ]; }

build_qt() {
  if qt_is_cached; then
    echo "== Qt for MinGW: cached in $qt_prefix"
    return
  fi
  echo "== Qt for MinGW: building qtbase $qt_source_version into $qt_prefix"
  local start=$SECONDS
  local work=$cache/qt-mingw-work
  mkdir -p "$work"
  [ -f "$work/qtbase/CMakeLists.txt" ] || fetch_qt_source "$work"
  rm -rf "$qt_prefix" "$work/build"
  local log=$work/build.log
  {
    cmake -G Ninja -S "$work/qtbase" -B "$work/build" \
          -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
          -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_configure_options[@]}" &&
      cmake --build "$work/build" -j "$jobs" &&
      cmake --install "$work/build"
  } > "$log" 2>&1 || { tail -n 40 "$log"; echo "the Qt build failed; its log: $log" >&2; exit 1; }
  qt_stamp > "$qt_prefix/tavimo-qt.stamp"
  rm -rf "$work"
  echo "== Qt for MinGW: built in $((SECONDS - start)) s"
}

# --- the program -----------------------------------------------------------

build_program() {
  echo "== tavimo.exe and tavimo-convert.exe"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DBUILD_TESTING=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF > /dev/null
  cmake --build "$build" -j "$jobs" --target tavimo tavimo-convert
}

# The DLLs a module imports that come with Qt or the MinGW runtime; those of
# Windows itself are not found there and stay out.
runtime_dirs=("$qt_prefix/bin" "$("$mingw_bin-g++-posix" -print-file-name=libstdc++-6.dll | xargs dirname)"
              "/usr/$mingw_bin/lib")
runtime_origins=()  # where each copied DLL came from
copy_imports() {  # module, destination
  local name dir
  for name in $("$mingw_bin-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -e "$2/$name" ] && continue
    for dir in "${runtime_dirs[@]}"; do
      if [ -f "$dir/$name" ]; then
        cp "$dir/$name" "$2/"
        runtime_origins+=("$dir/$name")
        copy_imports "$2/$name" "$2"
        break
      fi
    done
  done
}

# A text file for Windows: CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$@"; }

# The licence texts of what ships, in LICENSES: the program's own; Qt's
# (the LGPL-3 with the GPL-3 it adds to, Debian's copyright file of the
# qt6-base source the DLLs were built from, and where that source is); for
# every other DLL, for the start-up code that the compiler links into an
# .exe and for the runtime libraries linked into tavimo-convert.exe, the
# copyright file of the Debian package it comes from; and every licence text
# that those copyright files name in /usr/share/common-licenses, which a
# Windows machine lacks. README.txt, in the installer's language (its
# licence page shows it), says which text covers which file.
write_licences() {  # deployment folder
  local dir=$1/LICENSES
  mkdir -p "$dir"
  crlf LICENSE > "$dir/Tavimo.txt"
  crlf /usr/share/common-licenses/LGPL-3 > "$dir/LGPL-3.txt"
  crlf /usr/share/common-licenses/GPL-3 > "$dir/GPL-3.txt"
  crlf /usr/share/doc/libqt6core6/copyright > "$dir/qt6-base-copyright.txt"
  local qt_version=${qt_source_version%%+*} options=$build/qt-options.txt
  printf '    %s\n' "${qt_configure_options[@]}" > "$options"
  sed -e '/^#/d' -e "s|@QT_VERSION@|$qt_version|g" -e "s|@QT_SOURCE_VERSION@|$qt_source_version|g" \
      -e "s|@COMPILER@|$mingw_bin-g++-posix $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)|g" \
      -e "/@QT_OPTIONS@/{r $options" -e 'd}' resources/licences/Qt.txt.in | crlf > "$dir/Qt.txt"

  # The Debian package of each runtime DLL, of the start-up code and of the
  # static runtime libraries.
  local -A files_of=()
  local origin package part
  local start_up="Start-Code und Laufzeitteile des Compilers in tavimo.exe und tavimo-convert.exe"
  for origin in "${runtime_origins[@]}" "$("$mingw_bin-gcc-posix" -print-file-name=crt2.o)" \
                "$("$mingw_bin-gcc-posix" -print-libgcc-file-name)" \
                "$("$mingw_bin-g++-posix" -print-file-name=libstdc++.a)" \
                "$("$mingw_bin-gcc-posix" -print-file-name=libgcc_eh.a)" \
                "$("$mingw_bin-gcc-posix" -print-file-name=libwinpthread.a)"; do
    case $origin in "$qt_prefix"/*) continue ;; esac  # Qt's, above
    package=$(dpkg -S "$(realpath "$origin")" | sed -n '1s/:.*//p')
    [ -n "$package" ] || { echo "no Debian package holds $origin" >&2; exit 1; }
    case $origin in
      *.dll) part=$(basename "$origin") ;;
      *libgcc.a|*crt2.o) part=$start_up ;;
      *) part="$(basename "$origin" .a | sed 's/_eh$//') (in tavimo-convert.exe gebunden)" ;;
    esac
    [[ ", ${files_of[$package]:-}, " == *", $part, "* ]] || files_of[$package]+="${files_of[$package]:+, }$part"
  done
  {
    echo "Tavimo $version für Windows: die Lizenzen der Dateien dieses Ordners"
    echo
    echo "tavimo.exe, tavimo-convert.exe: Tavimo.txt (Tavimo, MIT-Lizenz)"
    echo
    echo "Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll,"
    echo "styles\\qwindowsvistastyle.dll: Qt $qt_version unter der LGPL-3"
    echo "    Qt.txt: was gebaut wurde und wo seine Quelltexte liegen (englisch)"
    echo "    LGPL-3.txt, GPL-3.txt: die Lizenztexte (englisch)"
    echo "    qt6-base-copyright.txt: die Urheber und Lizenzen all seiner Teile (englisch)"
    # Packages of one source share their copyright file: it ships once.
    local -A text_of=() covered_by=()
    local sum text
    for package in $(printf '%s\n' "${!files_of[@]}" | sort -r); do
      sum=$(sha256sum < "/usr/share/doc/$package/copyright")
      text=${text_of[$sum]:-$package.txt}
      text_of[$sum]=$text
      [ -e "$dir/$text" ] || crlf "/usr/share/doc/$package/copyright" > "$dir/$text"
      covered_by[$text]+="${covered_by[$text]:+, }${files_of[$package]}"
    done
    for text in $(printf '%s\n' "${!covered_by[@]}" | sort); do
      echo
      echo "${covered_by[$text]}:" | fold -s -w 78 | sed 's/ *$//'
      echo "    $text: die Copyright-Datei des Debian-Pakets ${text%.txt} (englisch)"
    done
    echo
    echo "Die Lizenztexte, die diese Copyright-Dateien unter /usr/share/common-licenses/"
    echo "nennen, liegen hier als Textdateien gleichen Namens (englisch):"
    local name target
    for name in $(cd "$dir" && cat qt6-base-copyright.txt "${!covered_by[@]}" |
                  grep -o '/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_-]' |
                  sed 's|.*/||' | LC_ALL=C sort -u); do
      target=$(realpath -e "/usr/share/common-licenses/$name") ||
        { echo "no licence text /usr/share/common-licenses/$name" >&2; exit 1; }
      target=$(basename "$target")
      [ -e "$dir/$target.txt" ] || crlf "/usr/share/common-licenses/$target" > "$dir/$target.txt"
      if [ "$name" = "$target" ]; then echo "    $name.txt"; else echo "    $name: $target.txt"; fi
    done
  } | { printf '\xef\xbb\xbf'; crlf; } > "$dir/README.txt"
}

# Every file of the folder with the same time, mode and order wherever and
# whenever it is built: the zip, the installer and the uninstaller's list.
normalise_folder() {  # folder
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -exec chmod 0644 {} +
  find "$1" -type f \( -name '*.exe' -o -name '*.dll' \) -exec chmod 0755 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

deploy() {
  echo "== $package: folder, zip and installer"
  local dir=$build/$package
  rm -rf "$dir" "$build/$package.zip" "$build/$package-setup.exe" "$build/SHA256SUMS"
  mkdir -p "$dir/platforms" "$dir/styles"
  cp "$build/app/tavimo.exe" "$build/cli/tavimo-convert.exe" "$dir/"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$dir/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
  local module
  runtime_origins=()
  for module in "$dir"/tavimo.exe "$dir"/tavimo-convert.exe "$dir"/*/*.dll; do copy_imports "$module" "$dir"; done
  # strip writes SOURCE_DATE_EPOCH as each module's link time.
  find "$dir" \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 "$mingw_bin-strip" --strip-unneeded
  write_licences "$dir"
  normalise_folder "$dir"
  # Entry times in UTC, no extra fields (owners, Unix times), sorted names.
  (cd "$build" && find "$package" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$package.zip")

  # The installer puts the folder's files in place in sorted order, and the
  # uninstaller removes exactly those, so that a folder chosen by the user
  # keeps what else it holds.
  local installs=$build/install-files.nsh removals=$build/uninstall-files.nsh folders=$build/uninstall-folders.nsh
  (
    cd "$dir"
    find . -type d | LC_ALL=C sort | while read -r sub; do
      printf 'SetOutPath "$INSTDIR%s"\n' "${sub#.}"
      find "$sub" -maxdepth 1 -type f | LC_ALL=C sort |
        while read -r file; do printf 'File "%s/%s"\n' "$repo/$dir" "${file#./}"; done
    done
  ) | sed '/^SetOutPath/s|/|\\|g' > "$installs"
  (
    cd "$dir"
    find . -type f | LC_ALL=C sort | while read -r file; do printf 'Delete "$INSTDIR\\%s"\n' "${file#./}"; done
  ) | sed 's|/|\\|g' > "$removals"
  (
    cd "$dir"
    find . -mindepth 1 -depth -type d | LC_ALL=C sort -r | while read -r sub; do printf 'RMDir "$INSTDIR\\%s"\n' "${sub#./}"; done
  ) | sed 's|/|\\|g' > "$folders"
  # makensis reads its arguments in the locale's character set: a UTF-8 one
  # takes any path.
  LC_ALL=C.UTF-8 makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$repo/$removals" \
           -DFOLDERS="$repo/$folders" -DICON="$repo/resources/tavimo.ico" \
           -DOUTFILE="$repo/$build/uninstall.exe" resources/uninstaller.nsi
  touch -d "@$SOURCE_DATE_EPOCH" "$build/uninstall.exe"
  LC_ALL=C.UTF-8 makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DURL="$homepage" -DSOURCE="$repo/$dir" \
           -DINSTALLS="$repo/$installs" -DUNINSTALLER="$repo/$build/uninstall.exe" \
           -DICON="$repo/resources/tavimo.ico" -DOUTFILE="$repo/$build/$package-setup.exe" \
           resources/installer.nsi
  touch -d "@$SOURCE_DATE_EPOCH" "$build/$package.zip" "$build/$package-setup.exe"
  (cd "$build" && sha256sum "$package.zip" "$package-setup.exe" > SHA256SUMS)
  ls -l "$build/$package.zip" "$build/$package-setup.exe"
  cat "$build/SHA256SUMS"
}

# --- smoke test --------------------------------------------------------------

fail() { echo "smoke test: $*" >&2; exit 1; }

# Polls a condition for up to $1 tenths of a second.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}

visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
is_visible() { [ -n "$(visible_window "$1")" ]; }
is_hidden() { [ -z "$(visible_window "$1")" ]; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
has_ended() { ! kill -0 "$app" 2>/dev/null; }

# --- what Windows' shell sees, read by tests/windows/window_probe.c ---------

build_probe() {
  "$mingw_bin-gcc-posix" -municode -O2 -Wall -Wextra -Werror -static -o "$build/window_probe.exe" \
                         tests/windows/window_probe.c
}
probe() { "$wine64" "$build/window_probe.exe" "$@" | tr -d '\r'; }
# A program started by the probe holds the probe's output open: none here.
probe_launch() { "$wine64" "$build/window_probe.exe" launch "$@" > /dev/null 2>&1; }
windows_path() { printf 'Z:%s' "$(realpath "$1" | sed 's|/|\\|g')"; }
# A value of the probe's line for a window: field NAME LINE.
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"; }
# The one visible window of that title, or a failure.
the_window() {  # title
  local lines
  lines=$(probe window "$1") || fail "no window '$1' for the probe"
  [ "$(wc -l <<<"$lines")" -eq 1 ] || fail "more than one window '$1': $lines"
  echo "$lines"
}
is_iconic() { [ "$(field iconic "$(probe window "$1" 2>/dev/null)")" = 1 ]; }
is_restored() { [ "$(field iconic "$(probe window "$1" 2>/dev/null)")" = 0 ]; }

ws_popup=0x80000000 ws_caption=0x00C00000 ws_sysmenu=0x00080000 ws_thickframe=0x00040000
ws_minimizebox=0x00020000 ws_maximizebox=0x00010000 ws_ex_toolwindow=0x00000080 ws_ex_appwindow=0x00040000

# Fails unless the hexadecimal value has every bit of set and none of clear.
expect_bits() {  # what, value, set, clear
  (( (0x$2 & $3) == $3 && (0x$2 & $4) == 0 )) ||
    fail "$1 is $2: wanted the bits $(printf %x $(($3))) set and $(printf %x $(($4))) clear"
}

# The main window: a fixed dialog frame with title bar, system menu and
# minimise box (the system menu greys Size without a sizing border and
# Maximize without a maximise box), and a task-bar button of its own. The
# About window: borderless, a tool window (neither the task bar nor Alt+Tab
# lists it), unowned (so the main window can cover it).
check_frames() {
  local main about
  main=$(the_window Tavimo)
  about=$(the_window Info)
  expect_bits "the main window's style" "$(field style "$main")" \
              $((ws_caption | ws_sysmenu | ws_minimizebox)) $((ws_thickframe | ws_maximizebox))
  expect_bits "the main window's extended style" "$(field exstyle "$main")" 0 $ws_ex_toolwindow
  [ "$(field owner "$main")" = none ] || fail "the main window is owned: $main"
  expect_bits "the About window's style" "$(field style "$about")" \
              $ws_popup $((ws_caption | ws_thickframe | ws_sysmenu))
  expect_bits "the About window's extended style" "$(field exstyle "$about")" $ws_ex_toolwindow $ws_ex_appwindow
  [ "$(field owner "$about")" = none ] || fail "the About window is owned: $about"
  echo "  frames: main window $(field style "$main")/$(field exstyle "$main"), About window" \
       "$(field style "$about")/$(field exstyle "$about"), both unowned"
}

# The show command of a shortcut's "Run" setting, and wine's "start": the
# main window shows minimised without activation (a window manager keeps it
# so; without one wine restores it at once) or maximised, active.
startup_show_test() {
  local exe=$build/smoke/$package/tavimo.exe line
  echo "== start-up show command under wine64 and openbox"
  local how
  for how in "launch 7" "start /min"; do
    if [ "$how" = "launch 7" ]; then probe_launch 7 "$(windows_path "$exe")"; else "$wine64" start /min /unix "$exe"; fi
    within 60 is_iconic Tavimo || fail "$how: the main window is not minimised: $(probe window Tavimo)"
    line=$(the_window Tavimo)
    [ "$(field foreground "$line")" = 0 ] || fail "$how: the minimised window was activated"
    probe show Tavimo 9  # SW_RESTORE, as a click on the task-bar button
    within 30 is_restored Tavimo || fail "$how: the main window does not restore"
    echo "  $how: minimised, not active; restored"
    end_program
  done
  probe_launch 3 "$(windows_path "$exe")"
  within 300 is_visible '^Tavimo$' || fail "no main window after launch 3"
  line=$(the_window Tavimo)
  [ "$(field zoomed "$line")" = 1 ] && [ "$(field foreground "$line")" = 1 ] ||
    fail "launch 3: the main window is not maximised and active: $line"
  echo "  launch 3: maximised, active"
  end_program
}

# Beenden, clicked where the windows style puts it; the program ends. (A
# window that has just been restored may take the click before its map.)
end_program() {
  local main
  for _ in 1 2 3; do
    within 50 is_visible '^Tavimo$' || fail "no main window to end"
    main=$(visible_window '^Tavimo$')
    xdotool mousemove --window "$main" 20 11 click 1
    within 50 is_hidden '^Tavimo$' && return
  done
  fail "the program runs on after Beenden"
}

# Tab enters the next field with its text selected; Ctrl+C puts the text on
# the clipboard, which wine hands to X.
expect_next_field() {  # unit, text
  xdotool key Tab
  xdotool key ctrl+c
  within 50 clipboard_is "$2" ||
    fail "$1 field: '$(xclip -o -selection clipboard 2>/dev/null)' instead of '$2'"
  echo "  $1: $2"
}

# A user's session with the program from the zip, under a display of its own:
# 12 typed into the mil field (the one with the focus at start), the three
# other fields read back in tab order, the About window shown from "?" and
# hidden with Enter, the program ended with Beenden. The menu items are
# clicked where the windows style puts them.
smoke_session() {  # screenshot file
  "$wine64" "$build/smoke/$package/tavimo.exe" &
  app=$!
  within 300 is_visible '^Tavimo$' || fail "no main window"
  local main
  main=$(visible_window '^Tavimo$')
  xdotool mousemove --window "$main" 200 150
  xdotool keydown 1 keyup 1 keydown 2 keyup 2
  expect_next_field "µm" 305
  expect_next_field "inch" 0.0120000
  expect_next_field "mm" 0.3048000

  xdotool mousemove --window "$main" 93 11 click 1
  within 50 is_visible '^Info$' || fail "no About window after a click on ?"
  sleep 0.5
  check_frames
  import -window root "$1"
  echo "  About window shown; screenshot: $1"
  xdotool key Return
  within 50 is_hidden '^Info$' || fail "Enter left the About window open"

  xdotool mousemove --window "$main" 20 11 click 1
  within 100 has_ended || fail "the program runs on after Beenden"
  wait "$app" || fail "the program ended with status $?"
  echo "  ended by Beenden"
}

# tavimo-convert.exe from the zip: a value as an argument and a column on
# standard input (standard error into a file: a pipe would stay open as long
# as wine's helper processes run).
convert_test() {
  echo "== tavimo-convert.exe under wine64"
  local exe=$build/smoke/$package/tavimo-convert.exe converted status
  converted=$("$wine64" "$exe" --unit mm 1 in </dev/null 2>"$build/smoke/convert.err" | tr -d '\r')
  [ "$converted" = 25.4000000 ] || fail "tavimo-convert.exe --unit mm 1 in printed '$converted'"
  converted=$(printf '1\r\n2,5\r\n' | "$wine64" "$exe" --unit mil mm 2>"$build/smoke/convert.err" | tr '\r\n' ' ')
  [ "$converted" = "39.370  98.425  " ] || fail "tavimo-convert.exe on standard input printed '$converted'"
  "$wine64" "$exe" 1e4933 in </dev/null >"$build/smoke/convert.out" 2>"$build/smoke/convert.err" && status=0 || status=$?
  [ "$status" -eq 2 ] && [ ! -s "$build/smoke/convert.out" ] || fail "tavimo-convert.exe overflow: status $status"
  echo "  1 in: 25.4000000 mm; standard input and the overflow's status 2 as on Linux"

  # Copied alone into a folder, as into one on PATH, it runs: it imports
  # Windows' own DLLs only, none of the MinGW runtime.
  local alone=$build/smoke/alone imports
  mkdir -p "$alone"
  cp "$exe" "$alone/"
  imports=$("$mingw_bin-objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')
  ! grep -qiE 'libstdc|libgcc|libwinpthread' <<<"$imports" || fail "tavimo-convert.exe imports the MinGW runtime: $imports"
  converted=$("$wine64" "$alone/tavimo-convert.exe" --unit mm 1 in </dev/null 2>"$build/smoke/convert.err" | tr -d '\r') ||
    fail "tavimo-convert.exe alone in a folder: status $?, $(cat "$build/smoke/convert.err")"
  [ "$converted" = 25.4000000 ] || fail "tavimo-convert.exe alone in a folder printed '$converted'"
  echo "  alone in a folder it runs (imports: $imports)"
}

# The session once without a window manager and once under openbox.

# What ships: the licence texts, and no image format plug-ins (the pictures
# are drawn from pixels); README.txt names a text for every DLL, and every
# text it names is there.
check_zip_contents() {
  local list folder=$build/smoke/$package text dll
  list=$(unzip -Z1 "$build/$package.zip")
  for text in README.txt Tavimo.txt Qt.txt LGPL-3.txt GPL-3.txt qt6-base-copyright.txt; do
    grep -qx "$package/LICENSES/$text" <<<"$list" || fail "the zip lacks LICENSES/$text"
  done
  ! grep -q '/imageformats/' <<<"$list" || fail "the zip ships image format plug-ins"
  for dll in $(grep -i '\.dll$' <<<"$list" | xargs -n 1 basename); do
    grep -q "$dll" "$folder/LICENSES/README.txt" || fail "LICENSES/README.txt names no licence for $dll"
  done
  for text in $(grep -o '[A-Za-z0-9.+_-]*\.txt' "$folder/LICENSES/README.txt" | sort -u); do
    [ -f "$folder/LICENSES/$text" ] || fail "LICENSES/README.txt names $text, which the zip lacks"
  done
  grep -q "apt-get source qt6-base=$qt_source_version" "$folder/LICENSES/Qt.txt" ||
    fail "LICENSES/Qt.txt does not say where Qt's source is"
  # README.txt, which the installer's licence page shows, is German, and
  # marked as UTF-8 for the installer and Windows' editors.
  [ "$(head -n 1 "$folder/LICENSES/README.txt")" = $'\xef\xbb\xbf'"Tavimo $version für Windows: die Lizenzen der Dateien dieses Ordners"$'\r' ] ||
    fail "LICENSES/README.txt does not begin with its German title in UTF-8: $(head -n 1 "$folder/LICENSES/README.txt" | od -c | head -n 2)"
  # Each licence text that a shipped copyright file names in Debian's folder
  # of them is shipped too.
  local name target
  for name in $(cat "$folder"/LICENSES/*.txt | grep -o '/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_-]' |
                sed 's|.*/||' | sort -u); do
    target=$(basename "$(realpath "/usr/share/common-licenses/$name")")
    cmp -s <(crlf "/usr/share/common-licenses/$target") "$folder/LICENSES/$target.txt" ||
      fail "a copyright file names /usr/share/common-licenses/$name, but LICENSES/$target.txt is not that text"
  done
  echo "  zip: $(grep -c "^$package/LICENSES/." <<<"$list") licence texts, one for every DLL; no image format plug-ins"
}

# The manifest as Windows reads it from the program.
check_manifest() {
  probe manifest "$(windows_path "$build/smoke/$package/tavimo.exe")" | python3 tests/windows/manifest_check.py - ||
    fail "the manifest of tavimo.exe"
  echo "  manifest: asInvoker, common controls 6, PerMonitorV2"
}

# The session once without a window manager and once under openbox, and
# the start-up show commands under openbox.
smoke_test() {
  rm -rf "$build/smoke"
  mkdir -p "$build/smoke"
  unzip -q "$build/$package.zip" -d "$build/smoke"
  unset DISPLAY
  # A display number of its own among other builds' servers.
  source tools/start_xvfb.sh $((200 + RANDOM % 600))
  source tools/start_wine.sh "$build/wineprefix"
  trap '"$wineserver" -k 2>/dev/null; kill ${openbox_pid:-} ${input_holder:-} $xvfb_pid 2>/dev/null || true' EXIT
  convert_test
  build_probe
  echo "== smoke test under wine64, no window manager"
  check_zip_contents
  check_manifest
  smoke_session "$build/smoke.png"
  echo "== smoke test under wine64 and openbox"
  openbox >/dev/null 2>&1 &
  openbox_pid=$!
  smoke_session "$build/smoke-openbox.png"
  startup_show_test
  kill "$openbox_pid"
  openbox_pid=
}

# A control of the installer's window, by its text: a line of the probe's.
installer_control() {  # window title, text (a pattern)
  probe controls "$1" 2>/dev/null | grep -E "^class=[^ ]+ checked=[01] text=$2\$"
}
has_control() { installer_control "$@" >/dev/null; }

# The installer as a user runs it, without a window manager: the licence
# page, the folder, the files, then the finish page with "Tavimo ausführen"
# checked. On Windows the installer runs elevated, and so would a program
# it started itself: Fertig stellen has the shell's Explorer start it. Wine
# has no elevation to show, so the processes the installer's thread creates
# show it: Explorer with the program, never the program itself.
installer_title='Installation von Tavimo '
installer_run() {  # trace file
  local title=$installer_title
  WINEDEBUG=trace+process "$wine64" "$build/$package-setup.exe" 2> "$1" &
  local setup=$!
  within 120 has_control "$title" '&Weiter >' || fail "no licence page"
  installer_control "$title" 'Tavimo und die mitgelieferten Teile stehen unter diesen Lizenzen\.' >/dev/null ||
    fail "the licence page lacks its text"
  # The page shows LICENSES/README.txt, checked with the zip (the probe
  # reads an empty text from wine's rich edit control); a screenshot:
  import -window root "$build/installer-licences.png"
  xdotool key Return
  within 60 has_control "$title" '&Installieren' || fail "no folder page"
  xdotool key Return
  within 240 has_control "$title" '&Fertigstellen' || fail "no finish page"
  [ "$(installer_control "$title" 'Tavimo ausführen' | sed 's/.*checked=\([01]\).*/\1/')" = 1 ] ||
    fail "no checked 'Tavimo ausführen' on the finish page: $(probe controls "$title")"
  xdotool key Return
  wait "$setup" || fail "the installer ended with status $?"
  within 300 is_visible '^Tavimo$' || fail "Fertig stellen started no program"
  local line
  line=$(the_window Tavimo)
  [ "$(field process "$line")" = tavimo.exe ] || fail "the window is not the program's: $line"
  # The installer's own thread is the one that started Explorer.
  local starts='trace:process:CreateProcessInternalW' installer_thread
  installer_thread=$(grep -a "$starts.*explorer\.exe.*Tavimo\\\\\\\\tavimo\.exe" "$1" | head -n 1 | cut -d: -f1 || true)
  [ -n "$installer_thread" ] || fail "the installer did not start Explorer with the program: $(grep -a "$starts" "$1")"
  local direct
  direct=$(grep -a "^$installer_thread:$starts" "$1" | grep -v 'explorer\.exe' | grep 'tavimo\.exe' || true)
  [ -z "$direct" ] || fail "the installer started the program itself: $direct"
  echo "  installed from its pages; the finish page had Explorer start the program"
}

# The installer and its uninstaller in the same wine prefix: the program
# under Program Files with its licences, the start-menu entry and the
# uninstall entry; the uninstaller refuses while the program runs, then
# removes all of it.
installer_test() {
  echo "== installer under wine64"
  local drive=$WINEPREFIX/drive_c
  local target=$drive/Program\ Files/Tavimo
  local link=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Tavimo.lnk
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo'
  installer_run "$build/installer-processes.log"
  cmp -s "$target/tavimo.exe" "$build/$package/tavimo.exe" || fail "no tavimo.exe under Program Files"
  cmp -s "$target/tavimo-convert.exe" "$build/$package/tavimo-convert.exe" || fail "no tavimo-convert.exe there"
  [ -f "$target/platforms/qwindows.dll" ] && [ -f "$target/styles/qwindowsvistastyle.dll" ] || fail "plugins missing"
  [ ! -e "$target/imageformats" ] || fail "image format plug-ins installed"
  diff -r "$build/$package/LICENSES" "$target/LICENSES" >/dev/null || fail "the licence texts are not installed"
  [ -f "$link" ] || fail "no start-menu entry"
  local entry
  entry=$("$wine64" reg query "$key" | tr -d '\r') || fail "no uninstall entry"
  grep -q "DisplayVersion *REG_SZ *$version\$" <<<"$entry" || fail "no uninstall entry: $entry"
  grep -q 'DisplayIcon *REG_SZ *C:\\Program Files\\Tavimo\\tavimo.exe,0$' <<<"$entry" || fail "no DisplayIcon: $entry"
  grep -q "URLInfoAbout *REG_SZ *$homepage\$" <<<"$entry" || fail "no URLInfoAbout: $entry"
  local size installed
  size=$(sed -n 's/.*EstimatedSize *REG_DWORD *0x\([0-9a-f]*\)$/\1/p' <<<"$entry")
  installed=$(du -sk --apparent-size "$target" | cut -f1)
  [ -n "$size" ] && (( 0x$size * 10 >= installed * 9 && 0x$size * 10 <= installed * 11 )) ||
    fail "EstimatedSize ${size:-missing} (hex KiB) for $installed KiB installed"
  echo "  under Program Files with the licences, start-menu and uninstall entries ($((0x$size)) KiB, web site, icon)"

  # While either program runs, neither the installer nor the uninstaller
  # changes anything, and a silent run ends with an error: tavimo.exe, still
  # running from the finish page, then tavimo-convert.exe reading its input.
  expect_refusals tavimo.exe
  end_program
  local input=$build/smoke/convert.in convert
  rm -f "$input"
  mkfifo "$input"
  sleep 600 > "$input" &
  input_holder=$!
  "$wine64" "$target/tavimo-convert.exe" --unit mm in < "$input" > /dev/null 2> "$build/smoke/convert.err" &
  convert=$!
  within 100 probe process tavimo-convert.exe || fail "tavimo-convert.exe does not run"
  expect_refusals tavimo-convert.exe
  interactive_refusal tavimo-convert.exe
  kill "$input_holder"
  input_holder=
  wait "$convert" || fail "tavimo-convert.exe ended with status $? at the end of its input"

  # With neither running, a silent upgrade replaces the files.
  local before
  before=$(installed_state)
  "$wine64" "$build/$package-setup.exe" /S || fail "the silent upgrade ended with status $?"
  [ "$(installed_state)" != "$before" ] || fail "the silent upgrade replaced nothing"
  echo "  upgraded in place, silently"

  # The uninstaller's status is the removal's: on its return the files are
  # gone; the folder goes with the uninstaller itself once it has ended.
  "$wine64" "$target/uninstall.exe" /S || fail "the uninstaller ended with status $?"
  [ ! -e "$target/tavimo.exe" ] && [ ! -e "$target/LICENSES" ] || fail "the uninstaller returned before removing the files"
  [ ! -e "$link" ] || fail "the start-menu entry stays after uninstalling"
  ! "$wine64" reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry stays after uninstalling"
  within 300 bash -c '[ ! -e "$0" ]' "$target" || fail "the uninstaller left $(ls "$target")"
  echo "  uninstalled"

  # A folder given with /D= below folders that do not exist yet: the
  # uninstaller removes what the installer made, and keeps what was there.
  mkdir -p "$drive/Behalten"
  echo "eigene Datei" > "$drive/Behalten/eigen.txt"
  "$wine64" "$build/$package-setup.exe" /S '/D=C:\Behalten\Neu\Werkzeuge\Tavimo' ||
    fail "the installer ended with status $? for /D="
  local chosen=$drive/Behalten/Neu/Werkzeuge/Tavimo
  [ -f "$chosen/tavimo.exe" ] || fail "nothing installed in the folder of /D="
  "$wine64" "$chosen/uninstall.exe" /S || fail "the uninstaller ended with status $? for the folder of /D="
  within 300 bash -c '[ ! -e "$0" ]' "$drive/Behalten/Neu" || fail "the uninstaller left $(find "$drive/Behalten/Neu")"
  [ "$(ls "$drive/Behalten")" = eigen.txt ] || fail "the uninstaller removed what the folder held before"
  echo "  /D= below new folders: those removed with it, the older folder and its file kept"
}

# The installed folder (any write changes a file's ctime), the start-menu
# entry and the uninstall entry, as they stand.
installed_state() {
  (cd "$target" && find . -printf '%p %s %C@\n' | LC_ALL=C sort)
  [ ! -e "$link" ] || echo "start menu: $(stat -c '%s %Z' "$link")"
  "$wine64" reg query "$key" 2>&1 | tr -d '\r'
}

# The installer (an upgrade) and the uninstaller, silent, while the program
# runs: each ends with an error and leaves the installation as it was.
expect_refusals() {  # the running program
  local before command status
  before=$(installed_state)
  for command in "$build/$package-setup.exe" "$target/uninstall.exe"; do
    status=0
    "$wine64" "$command" /S > /dev/null 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "$(basename "$command") /S ended with status 0 while $1 runs"
    [ "$(installed_state)" = "$before" ] || fail "$(basename "$command") /S changed the installation while $1 runs"
    echo "  while $1 runs: $(basename "$command") /S refuses (status $status), nothing changed"
  done
}

# The installer run by a user while the program runs: after the folder page
# a message names the program, and cancelling it ends the installer with an
# error, the installation as it was.
interactive_refusal() {  # the running program
  local title=$installer_title before setup status=0
  before=$(installed_state)
  "$wine64" "$build/$package-setup.exe" &
  setup=$!
  within 120 has_control "$title" '&Weiter >' || fail "no licence page"
  # With no window left that had the keyboard, the installer's window gets
  # it by a click on its heading.
  xdotool mousemove --window "$(visible_window "^$title\$")" 200 20 click 1
  xdotool key Return
  within 60 has_control "$title" '&Installieren' || fail "no folder page"
  xdotool key Return
  # The message box has the installer's title without the page's suffix.
  within 100 has_control "${title% }" "${1//./\\.} läuft noch, daher kann Tavimo nicht ersetzt werden\\." ||
    fail "no message that $1 runs: $(probe controls "${title% }")"
  import -window root "$build/installer-refusal.png"
  xdotool key Escape
  wait "$setup" || status=$?
  [ "$status" -eq 2 ] || fail "the installer cancelled at the message ended with status $status"
  [ "$(installed_state)" = "$before" ] || fail "the installer changed the installation while $1 runs"
  echo "  while $1 runs: the installer says so after the folder page, and changes nothing (status $status)"
}

# The zip and the installer again, with the program linked anew, in another
# time zone, from a checkout path with letters outside ASCII and in the C
# locale: both must come out the same.
reproducibility_test() {
  echo "== reproducibility: the zip and the installer built again"
  cp "$build/SHA256SUMS" "$build/SHA256SUMS.first"
  rm -f "$build/app/tavimo.exe"
  sleep 1  # another link time
  build_program > /dev/null
  local elsewhere
  elsewhere=$(mktemp -d)
  ln -s "$repo" "$elsewhere/prüfstück"
  (cd "$elsewhere/prüfstück" && repo=$PWD TZ=Pacific/Kiritimati LC_ALL=C deploy > /dev/null)
  rm -r "$elsewhere"
  cmp -s "$build/SHA256SUMS.first" "$build/SHA256SUMS" ||
    fail "a second build differs: $(diff "$build/SHA256SUMS.first" "$build/SHA256SUMS")"
  rm "$build/SHA256SUMS.first"
  echo "  the same SHA256SUMS"
}

# --- main -------------------------------------------------------------------

cached_only=false
[ "${1:-}" != --cached-qt ] || cached_only=true
# Every time stamp in the zip and the installer: the caller's, or the time of
# the last commit.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}

if $cached_only && [ ! -f "$qt_prefix/tavimo-qt.stamp" ]; then exit 3; fi
bash tools/setup.sh windows
# The qtbase source must be the version of the host's Qt: its moc, rcc and
# uic (QT_HOST_PATH=/usr) generate the code the cross-built Qt compiles.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
# One Qt build at a time: a second run waits for it, then finds it cached.
# The program's build holds the lock shared, so that no run with other
# options removes the Qt it builds with. (The lock's descriptor stays out of
# the long-lived processes of the tests: a window manager or a wineserver
# holding it would keep the next run waiting.)
mkdir -p "$cache"
(
  flock 9
  if $cached_only && ! qt_is_cached; then
    echo "the cached Qt for MinGW was built from other sources or options"
    exit 3
  fi
  build_qt
  flock -s 9
  build_program
  deploy
  reproducibility_test
) 9> "$cache/qt-mingw.lock"
smoke_test
installer_test
