#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Start-up benchmark: time from process start to the first paint of the main
# window, and peak resident memory, for the program and for a minimal Qt
# Widgets program with one empty window; medians over RUNS runs and ratios.
#   bash bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
cmake --build "$build" --target tavimo_startup_probe tavimo_startup_minimal >/dev/null

source tools/start_xvfb.sh 120

measure() {  # program [argument] -> "microseconds kib" per run
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    read -r painted rss < <("$@")
    echo "$(( (painted - start) / 1000 )) $rss"
  done
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

"$build/bench/tavimo_startup_minimal" >/dev/null  # warm the caches once
"$build/bench/tavimo_startup_probe" >/dev/null
minimal=$(measure "$build/bench/tavimo_startup_minimal")
labelled=$(measure "$build/bench/tavimo_startup_minimal" --label)
program=$(measure "$build/bench/tavimo_startup_probe")
min_us=$(cut -d' ' -f1 <<<"$minimal" | median); min_kb=$(cut -d' ' -f2 <<<"$minimal" | median)
lab_us=$(cut -d' ' -f1 <<<"$labelled" | median); lab_kb=$(cut -d' ' -f2 <<<"$labelled" | median)
pro_us=$(cut -d' ' -f1 <<<"$program" | median); pro_kb=$(cut -d' ' -f2 <<<"$program" | median)
spread() { cut -d' ' -f1 | sort -n | awk '{ a[NR] = $1 } END { printf "%d..%d", a[1], a[NR] }'; }
echo "runs: $runs (medians; time spread in microseconds in brackets)"
echo "minimal Qt window: $((min_us / 1000)).$(( (min_us % 1000) / 100 )) ms to first paint [$(spread <<<"$minimal")], peak RSS $min_kb KiB"
echo "with one label:    $((lab_us / 1000)).$(( (lab_us % 1000) / 100 )) ms to first paint [$(spread <<<"$labelled")], peak RSS $lab_kb KiB"
echo "tavimo:            $((pro_us / 1000)).$(( (pro_us % 1000) / 100 )) ms to first paint [$(spread <<<"$program")], peak RSS $pro_kb KiB"
awk -v a="$pro_us" -v b="$min_us" -v c="$pro_kb" -v d="$min_kb" \
  'BEGIN { printf "ratios to the empty window: time %.2f, memory %.2f (target: at most 1.30 each)\n", a / b, c / d }'
awk -v a="$pro_us" -v b="$lab_us" -v c="$pro_kb" -v d="$lab_kb" \
  'BEGIN { printf "ratios to the window with a label: time %.2f, memory %.2f\n", a / b, c / d }'
