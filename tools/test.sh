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

status=0
echo "== x87 arithmetic"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== software arithmetic"
ctest --test-dir build-soft --output-on-failure -j "$jobs" || status=1
echo "== fuzzing (short run)"
bash tools/fuzz.sh build-fuzz 20 || status=1
exit $status
