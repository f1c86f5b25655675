#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Start-up benchmark: the time from process start until the first painted
# window is on the screen (read back from the X server), and the peak
# resident memory at that moment, for the program beside a Qt window that
# shows one label (and, for scale, an empty one). Each round runs the three
# in a random order, so that the machine's slow and fast phases fall on all
# of them; the ratio is taken within each round.
#   bash bench/startup.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-200}  # the median of 200 per-round ratios varies by about 0.01 from run to run

# A desktop session has a message bus; without one every Qt program would
# start a bus of its own through dbus-launch.
if [ -z "${TAVIMO_STARTUP_BUS:-}" ]; then
  exec env TAVIMO_STARTUP_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

cmake --build "$build" --target tavimo_startup_probe tavimo_startup_minimal >/dev/null
source tools/start_xvfb.sh 120
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"; kill ${xvfb_pid:-} 2>/dev/null || true' EXIT

declare -A command=(
  [tavimo]="$build/bench/tavimo_startup_probe"
  [label]="$build/bench/tavimo_startup_minimal"
  [empty]="$build/bench/tavimo_startup_minimal --empty"
)
for name in "${!command[@]}"; do ${command[$name]} >/dev/null; done  # warm the caches

results=$(mktemp)
for round in $(seq "$rounds"); do
  for name in $(printf '%s\n' "${!command[@]}" | shuf); do
    start=${EPOCHREALTIME/./}  # microseconds, without starting a process
    read -r painted rss <<<"$(${command[$name]})"
    echo "$round $name $(( painted / 1000 - start )) $rss" >>"$results"
  done
done

awk -v rounds="$rounds" '
  function sort(a, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  }
  function quantile(a, n, q,   k) { k = 1 + q * (n - 1); return a[int(k)] + (k - int(k)) * (a[int(k) + 1] - a[int(k)]) }
  { us[$2, $1] = $3; kib[$2, $1] = $4 }
  END {
    split("empty label tavimo", names, " ")
    printf "rounds: %d, each runs the three in a random order; medians [quartiles]\n", rounds
    for (p = 1; p <= 3; ++p) {
      name = names[p]
      for (r = 1; r <= rounds; ++r) { t[r] = us[name, r]; m[r] = kib[name, r] }
      sort(t, rounds); sort(m, rounds)
      medianUs[name] = quantile(t, rounds, 0.5); medianKib[name] = quantile(m, rounds, 0.5)
      printf "%-28s %6.1f ms [%.1f..%.1f] to the painted window, peak RSS %d KiB\n",
             name == "tavimo" ? "tavimo:" : "Qt window, " (name == "label" ? "one label:" : "empty:"),
             medianUs[name] / 1000, quantile(t, rounds, 0.25) / 1000, quantile(t, rounds, 0.75) / 1000, medianKib[name]
    }
    for (r = 1; r <= rounds; ++r) { x[r] = us["tavimo", r] / us["label", r]; e[r] = us["empty", r] / us["label", r] }
    sort(x, rounds); sort(e, rounds)
    time = quantile(x, rounds, 0.5); memory = medianKib["tavimo"] / medianKib["label"]
    printf "empty window / one-label window: time %.2f [%.2f..%.2f]\n", quantile(e, rounds, 0.5), quantile(e, rounds, 0.25), quantile(e, rounds, 0.75)
    printf "tavimo / one-label window: time %.2f [%.2f..%.2f] (target at most 1.05): %s\n",
           time, quantile(x, rounds, 0.25), quantile(x, rounds, 0.75), time <= 1.05 ? "met" : "NOT met"
    printf "tavimo / one-label window: peak RSS %.3f (target at most 1.05): %s\n", memory, memory <= 1.05 ? "met" : "NOT met"
  }' "$results"
rm -f "$results"
