#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that a command needs, when missing:
#   bash tools/setup.sh run       build and start the program
#   bash tools/setup.sh package   and make the Debian package
#   bash tools/setup.sh test      and run every test (the default)
#   bash tools/setup.sh windows   build the Windows program and its installer
#   bash tools/setup.sh web       build the browser edition and test it
# Not root and no sudo: names the missing packages and exits 1.
set -euo pipefail

# Compiler, CMake, Qt and the fonts whose metrics the window layout needs.
run_packages=(g++ cmake make qt6-base-dev libxcb1-dev fonts-liberation)
# cpack -G DEB: dpkg-shlibdeps (dpkg-dev) and file find the dependencies;
# the source release is packed with xz.
package_packages=(dpkg-dev file lintian xz-utils)
# GoogleTest and Benchmark; an X server, real X input (pkill of procps ends
# what a test leaves), window managers, the accessibility bus with its Python
# client and a Wayland compositor for the window tests; XTest for the
# key-to-pixels benchmark; xwd for the window's pictures; clang for the
# fuzzer; and the checkers of the generated tables, the Windows resources, the
# desktop files and the licences. The desktop matrix: GNOME's mutter, KDE's
# kwin (X11 and Wayland, with the breeze frames), Xfce's xfwm4, sway,
# XWayland (xhost lets the tests into sway's), and wmctrl and wl-clipboard for
# the requests of other programs.
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth dbus-daemon x11-utils x11-apps xdotool xclip openbox icewm tint2 libxcb-record0-dev libxcb-xtest0-dev procps
  at-spi2-core python3-pyatspi
  qt6-wayland weston mutter kwin-x11 kwin-wayland breeze xfwm4 sway xwayland x11-xserver-utils wmctrl wl-clipboard
  clang libclang-rt-14-dev
  python3 binutils-mingw-w64-x86-64 desktop-file-utils appstream reuse
)

# The core's suites on ARM64 under qemu and on Windows under wine.
cross_packages=(g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64)
# tools/build-windows.sh: the qtbase source (dpkg-source unpacks it with xz)
# and its build (syncqt is Perl), the installer, and the smoke test under Xvfb
# and openbox (python3 reads the manifest).
windows_packages=(dpkg-dev xz-utils perl ninja-build nsis zip unzip xvfb xauth x11-utils xdotool xclip imagemagick openbox
                  python3)

# The browser edition: CMake and emscripten (binaryen and node-acorn come
# with it), node and npm for the tests' packages, and chromium, the browser
# they drive.
web_packages=(cmake make emscripten nodejs chromium)
# Some builds of nodejs bring npm along (and conflict with Debian's).
command -v npm >/dev/null || web_packages+=(npm)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" "${cross_packages[@]}"
                 "${web_packages[@]}") ;;
  windows) packages=("${run_packages[@]}" "${cross_packages[@]}" "${windows_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) echo "usage: bash tools/setup.sh [run|package|test|windows|web]" >&2; exit 2 ;;
esac

# The browser tests' npm packages, at the versions package-lock.json pins,
# without a browser of their own; installed again only when the lock changed.
npm_packages() {
  case "${1:-test}" in test | web) ;; *) return 0 ;; esac
  cd "$(dirname "$0")/.."
  cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null && return 0
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
}

# sway refuses to run as root: the desktop tests run it as this user.
if [ "${1:-test}" = test ] && ! id tavimo-test >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    useradd --system --create-home --shell /usr/sbin/nologin tavimo-test
  elif command -v sudo >/dev/null; then
    sudo useradd --system --create-home --shell /usr/sbin/nologin tavimo-test
  else
    echo "The sway test needs a user tavimo-test; as root: useradd --system tavimo-test" >&2
  fi
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages "${1:-test}"
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing Debian packages; install them as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
npm_packages "${1:-test}"
