#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test: the x87 build with the program, the
# software-arithmetic build of the core, the core's suites on ARM64 and on
# Windows, the Windows program when its Qt is cached, and a short fuzz run
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test

jobs=$(nproc)
# Every test's tools are installed: a test left out for want of one is an error.
all_tests=(-DBUILD_TESTING=ON -DTAVIMO_REQUIRE_ALL_TESTS=ON)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVIMO_BUILD_BENCHMARKS=ON -DTAVIMO_WARNINGS_AS_ERRORS=ON \
      "${all_tests[@]}" >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DTAVIMO_SOFTWARE_EXTENDED=ON "${all_tests[@]}" \
      -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-soft -j "$jobs"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_BUILD_FUZZER=ON "${all_tests[@]}" \
      -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target tavimo_number_text_fuzzer

# The core's suites and tavimo-convert's table cross-built for ARM64 (run
# under qemu-aarch64) and for Windows (under wine64, with a static runtime),
# both arithmetics there.
source tools/start_wine.sh build-wine/prefix
cross=(-DCMAKE_BUILD_TYPE=Release -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF "${all_tests[@]}")
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake "${cross[@]}" >/dev/null
cmake --build build-arm64 -j "$jobs"
windows=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_EXE_LINKER_FLAGS=-static "${cross[@]}")
cmake -S . -B build-win64 "${windows[@]}" >/dev/null
cmake --build build-win64 -j "$jobs"
cmake -S . -B build-win64-soft "${windows[@]}" -DTAVIMO_SOFTWARE_EXTENDED=ON >/dev/null
cmake --build build-win64-soft -j "$jobs"

# The GUI tests need an X server: start one when there is no display.
source tools/start_xvfb.sh 90

status=0
passed=0
failed=0
run_ctest() {  # build directory; adds its counts to the totals
  local log
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j "$jobs" 2>&1 | tee "$log" || status=1
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  # Here every test has what it needs (an X server too): a skipped one failed.
  local skipped
  skipped=$(grep -cE '^\s+[0-9]+ - .* \(Skipped\)$' "$log" || true)
  rm -f "$log"
  if [ -z "$summary" ]; then status=1; return; fi
  local total failures
  failures=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+)/\1/' <<<"$summary")
  total=$(sed -E 's/.* out of ([0-9]+)/\1/' <<<"$summary")
  [ "$skipped" -eq 0 ] || status=1
  passed=$((passed + total - failures - skipped))
  failed=$((failed + failures + skipped))
}

echo "== x87 arithmetic, the program and its windows"
run_ctest build
echo "== software arithmetic"
run_ctest build-soft
echo "== ARM64 under qemu-aarch64: software arithmetic"
run_ctest build-arm64
echo "== Windows under wine64: x87 arithmetic"
run_ctest build-win64
echo "== Windows under wine64: software arithmetic"
run_ctest build-win64-soft
echo "== Windows program: zip, installer and smoke test under wine64, with the cached Qt"
windows_program=0
bash tools/build-windows.sh --cached-qt || windows_program=$?
case $windows_program in
  0) passed=$((passed + 1)) ;;
  3) echo "skipped: the Qt build for MinGW is not cached (bash tools/build-windows.sh makes it)" ;;
  *) failed=$((failed + 1)); status=1 ;;
esac
echo "== fuzzing (short run)"
if bash tools/fuzz.sh build-fuzz 20; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
echo
echo "all: $passed passed, $failed failed"
exit $status
