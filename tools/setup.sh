#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when missing.
set -euo pipefail

packages=(
  g++ cmake make python3
  libgtest-dev libbenchmark-dev
  qt6-base-dev libxcb1-dev fonts-liberation
  xvfb xauth
  clang libclang-rt-14-dev
  binutils-mingw-w64-x86-64 desktop-file-utils
)

# The core's suites on ARM64 under qemu and on Windows under wine.
cross_packages=(g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64)
packages+=("${cross_packages[@]}")

# tools/build-windows.sh (`setup.sh windows`): the qtbase source and its
# build, the installer, and the smoke test under Xvfb and openbox.
windows_packages=(dpkg-dev ninja-build nsis zip unzip xdotool xclip imagemagick openbox)
[ "${1:-}" != windows ] || packages+=("${windows_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
