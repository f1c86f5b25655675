#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Builds the Windows program on Debian with MinGW-w64: Qt's qtbase from
# Debian's own qt6-base source, cross-built once into a cache directory, then
# tavimo.exe and tavimo-convert.exe, a deployment folder, a zip and an NSIS
# installer, and a smoke test of both from the zip under wine64 and Xvfb.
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
jobs=$(nproc)
version=$(sed -n -E 's/^project\(tavimo VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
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
  # The logo is a GIF, the icon an ICO; nothing else is read.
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

build_qt() {
  if [ -f "$qt_prefix/tavimo-qt.stamp" ] && [ "$(qt_stamp)" = "$(cat "$qt_prefix/tavimo-qt.stamp")" ]; then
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
copy_imports() {  # module, destination
  local name dir
  for name in $("$mingw_bin-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -e "$2/$name" ] && continue
    for dir in "${runtime_dirs[@]}"; do
      if [ -f "$dir/$name" ]; then
        cp "$dir/$name" "$2/"
        copy_imports "$2/$name" "$2"
        break
      fi
    done
  done
}

deploy() {
  echo "== $package: folder, zip and installer"
  local dir=$build/$package
  rm -rf "$dir" "$build/$package.zip" "$build/$package-setup.exe"
  mkdir -p "$dir/platforms" "$dir/styles" "$dir/imageformats"
  cp "$build/app/tavimo.exe" "$build/cli/tavimo-convert.exe" "$dir/"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$dir/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
  # Without qgif the logo stays blank.
  cp "$qt_prefix/plugins/imageformats/qgif.dll" "$qt_prefix/plugins/imageformats/qico.dll" "$dir/imageformats/"
  local module
  for module in "$dir"/tavimo.exe "$dir"/tavimo-convert.exe "$dir"/*/*.dll; do copy_imports "$module" "$dir"; done
  find "$dir" -name '*.exe' -o -name '*.dll' | xargs "$mingw_bin-strip" --strip-unneeded
  (cd "$build" && zip -q -r "$package.zip" "$package")

  # The uninstaller removes exactly the files the installer put in place, so
  # that a folder chosen by the user keeps what else it holds.
  local removals=$build/uninstall-files.nsh
  (
    cd "$dir"
    find . -type f | sort | while read -r file; do printf 'Delete "$INSTDIR\\%s"\n' "${file#./}"; done
    find . -mindepth 1 -depth -type d | while read -r sub; do printf 'RMDir "$INSTDIR\\%s"\n' "${sub#./}"; done
  ) | sed 's|/|\\|g' > "$removals"
  makensis -V2 -DVERSION="$version" -DSOURCE="$repo/$dir" -DREMOVALS="$repo/$removals" \
           -DICON="$repo/resources/tavimo.ico" -DOUTFILE="$repo/$build/$package-setup.exe" \
           resources/installer.nsi
  ls -l "$build/$package.zip" "$build/$package-setup.exe"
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
}

# The session once without a window manager and once under openbox.
smoke_test() {
  rm -rf "$build/smoke"
  mkdir -p "$build/smoke"
  unzip -q "$build/$package.zip" -d "$build/smoke"
  unset DISPLAY
  source tools/start_xvfb.sh 160
  source tools/start_wine.sh "$build/wineprefix"
  trap '"$wineserver" -k 2>/dev/null; kill ${openbox_pid:-} $xvfb_pid 2>/dev/null || true' EXIT
  convert_test
  echo "== smoke test under wine64, no window manager"
  smoke_session "$build/smoke.png"
  echo "== smoke test under wine64 and openbox"
  openbox >/dev/null 2>&1 &
  openbox_pid=$!
  smoke_session "$build/smoke-openbox.png"
  kill "$openbox_pid"
  openbox_pid=
}

# The installer and its uninstaller, silent, in the same wine prefix: the
# program under Program Files, the start-menu entry and the uninstall entry
# in place, then all of it gone again.
installer_test() {
  echo "== installer under wine64"
  local drive=$WINEPREFIX/drive_c
  local target=$drive/Program\ Files/Tavimo
  local link=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Tavimo.lnk
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo'
  "$wine64" "$build/$package-setup.exe" /S || fail "the installer failed with status $?"
  cmp -s "$target/tavimo.exe" "$build/$package/tavimo.exe" || fail "no tavimo.exe under Program Files"
  cmp -s "$target/tavimo-convert.exe" "$build/$package/tavimo-convert.exe" || fail "no tavimo-convert.exe there"
  [ -f "$target/platforms/qwindows.dll" ] && [ -f "$target/imageformats/qgif.dll" ] || fail "plugins missing"
  [ -f "$link" ] || fail "no start-menu entry"
  "$wine64" reg query "$key" /v DisplayVersion | grep -q "$version" || fail "no uninstall entry"
  echo "  installed under Program Files with start-menu and uninstall entries"
  # The uninstaller copies itself away and returns at once.
  "$wine64" "$target/uninstall.exe" /S
  within 300 bash -c '[ ! -e "$0" ]' "$target" || fail "the uninstaller left $(ls "$target")"
  [ ! -e "$link" ] || fail "the start-menu entry stays after uninstalling"
  ! "$wine64" reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry stays after uninstalling"
  echo "  uninstalled"
}

# --- main -------------------------------------------------------------------

cached_only=false
[ "${1:-}" != --cached-qt ] || cached_only=true

if $cached_only && [ ! -f "$qt_prefix/tavimo-qt.stamp" ]; then exit 3; fi
bash tools/setup.sh windows
# The qtbase source must be the version of the host's Qt: its moc, rcc and
# uic (QT_HOST_PATH=/usr) generate the code the cross-built Qt compiles.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
if $cached_only && [ "$(qt_stamp)" != "$(cat "$qt_prefix/tavimo-qt.stamp")" ]; then
  echo "the cached Qt for MinGW was built from other sources or options"
  exit 3
fi
build_qt
build_program
deploy
smoke_test
installer_test
