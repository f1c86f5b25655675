#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sets up, builds and makes the Debian package as Debian builds one: with
# dpkg-buildflags' hardening (bind-now, fortify, stack protector) in a build
# directory of its own, reproducibly (SOURCE_DATE_EPOCH, when not set, is the
# date of the version's entry in CHANGELOG.md).
#   bash tools/package.sh [BUILD_DIR]      (default build-deb)
# Prints the path of the package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
bash tools/setup.sh package >&2

version=$(sed -nE 's/^project\(tavimo VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  release=$(sed -nE "s/^## \[${version//./\\.}\] - ([0-9]{4}-[0-9]{2}-[0-9]{2})\$/\1/p" CHANGELOG.md)
  [ -n "$release" ] || { echo "CHANGELOG.md has no entry for $version" >&2; exit 1; }
  SOURCE_DATE_EPOCH=$(date -u -d "$release" +%s)
fi
export SOURCE_DATE_EPOCH

# CMake takes no CPPFLAGS: the preprocessor's flags go with the compiler's,
# as Debian's own CMake builds do. Neither the source's nor the build's path
# may reach the binaries.
mkdir -p "$build"
build_path=$(cd "$build" && pwd)
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags+=" -ffile-prefix-map=$(pwd)=. -ffile-prefix-map=$build_path=."
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$build" -j "$(nproc)" >&2
(cd "$build" && cpack -G DEB >&2)
ls "$build"/tavimo_"$version"_*.deb
