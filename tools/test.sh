#!/usr/bin/env bash
# Sets up, builds and runs every test: the x87 build with the program, the
# software-arithmetic build of the core, and a short fuzz run under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DTAVIMO_SOFTWARE_EXTENDED=ON \
      -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-soft -j "$jobs"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_BUILD_FUZZER=ON \
      -DTAVIMO_BUILD_APP=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target tavimo_number_text_fuzzer

# The GUI tests need an X server: start one when there is no display.
if [ -z "${DISPLAY:-}" ]; then
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"
fi
export QT_QPA_PLATFORM=xcb

status=0
echo "== x87 arithmetic"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== software arithmetic"
ctest --test-dir build-soft --output-on-failure -j "$jobs" || status=1
echo "== fuzzing (short run)"
bash tools/fuzz.sh build-fuzz 20 || status=1
exit $status
