#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The source release stands on its own: cpack makes one tavimo-<version>.tar.xz
# (exactly the files git tracks, in a checkout), which unpacks, configures,
# builds and passes its tests (but the window tests) in a folder outside the
# checkout.
#   source_release_test.sh BUILD_DIR SOURCE_DIR VERSION [CMAKE_OPTION...]
set -euo pipefail
build=$1 source=$2 version=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackSourceConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
made=$(cd "$work/package" && ls -- *.tar* *.zip *.tgz 2>/dev/null || true)
[ "$made" = "tavimo-$version.tar.xz" ] || { echo "cpack made '$made', not tavimo-$version.tar.xz"; exit 1; }
tarball=$work/package/$made

tar -tJf "$tarball" | grep -v '/$' | sort >"$work/entries"
if grep -v "^tavimo-$version/" "$work/entries"; then echo "entries outside tavimo-$version/"; exit 1; fi
sed -i "s|^tavimo-$version/||" "$work/entries"
if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$source" && pwd)" ]; then
  git -C "$source" -c core.quotePath=false ls-files | sort >"$work/tracked"
  diff "$work/tracked" "$work/entries" || { echo "the release differs from the tracked files (< tracked, > released)"; exit 1; }
else
  grep -q '^CMakeLists.txt$' "$work/entries" || { echo "no CMakeLists.txt in the release"; exit 1; }
fi

tar -C "$work" -xJf "$tarball"
cmake -S "$work/tavimo-$version" -B "$work/build" "$@" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log"; exit 1; }
# The release's run gets an X server of its own, beside the checkout's.
if [ -n "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  source "$(dirname "$0")/../tools/x_server.sh"
  x_server_start Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset
  xvfb=$X_SERVER_PID
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  export DISPLAY=$X_SERVER_DISPLAY
fi
# Not this test again, nor the two package builds of the reproducibility test,
# nor the window tests (label gui): they run on the same files in the
# checkout's own run, and side by side with it their timing would suffer.
ctest --test-dir "$work/build" -j "$(nproc)" --output-on-failure -E '^(source_release|debian_package)' -LE gui \
  | tee "$work/ctest.log" | grep -E '(Failed|Skipped|Timeout|tests passed)' || true
grep -qE '^100% tests passed' "$work/ctest.log" || exit 1
# With a display every test runs; a skipped one lacked something.
if [ -n "${DISPLAY:-}" ] && grep -q '(Skipped)' "$work/ctest.log"; then echo "tests were skipped"; exit 1; fi
echo "$(grep -E '^100% tests passed' "$work/ctest.log")"
echo "tavimo-$version.tar.xz: $(wc -l <"$work/entries") files; configured, built and tested outside the checkout"
