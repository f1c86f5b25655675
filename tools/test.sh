#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test: the x87 build with the program, the
# software-arithmetic build of the core, and a short fuzz run under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVIMO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DTAVIMO_SOFTWARE_EXTENDED=ON \
      -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-soft -j "$jobs"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_BUILD_FUZZER=ON \
      -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target tavimo_number_text_fuzzer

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
echo "== fuzzing (short run)"
if bash tools/fuzz.sh build-fuzz 20; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
echo
echo "all: $passed passed, $failed failed"
exit $status
