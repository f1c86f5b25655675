#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Start-up benchmark: the time from process start until the first painted
# window is on the screen (read back from the X server), and the peak
# resident memory at that moment, for the program beside a Qt window that
# shows one label (the yardstick), the main window's texts alone in their
# four fonts (the floor: a font engine for each size on the screen) and, for
# scale, an empty window. Each round runs the four in a random order, so that
# the machine's slow and fast phases fall on all of them; the ratio is taken
# within each round. Then the instructions to the painted window, which the
# load of a shared machine does not change, counted by perf where the
# processor's counters can be read, or else by valgrind.
#   bash bench/startup.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-200}  # the median of 200 per-round ratios varies by about 0.01 from run to run
counted=${STARTUP_COUNTED_RUNS:-5}  # instruction counts vary by about 0.5 % (the session bus's replies)

# A desktop session has a message bus; without one every Qt program would
# start a bus of its own through dbus-launch.
if [ -z "${TAVIMO_STARTUP_BUS:-}" ]; then
  exec env TAVIMO_STARTUP_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

cmake --build "$build" --target tavimo_startup_probe tavimo_startup_minimal tavimo_startup_texts >/dev/null
source tools/start_xvfb.sh 120
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"; kill ${xvfb_pid:-} 2>/dev/null || true' EXIT

declare -A command=(
  [tavimo]="$build/bench/tavimo_startup_probe"
  [label]="$build/bench/tavimo_startup_minimal"
  [texts]="$build/bench/tavimo_startup_texts"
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

# Instructions of one run, by the processor's counters or by valgrind.
counter=none
if perf stat -x, -e instructions:u true 2>&1 >/dev/null | grep -q '^[0-9]'; then
  counter=perf
elif command -v valgrind >/dev/null; then
  counter=valgrind
fi
instructions() {
  case $counter in
    perf) perf stat -x, -e instructions:u "$@" 2>&1 >/dev/null | awk -F, '/instructions/ { print $1 }' ;;
    valgrind) valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
                awk '/Collected :/ { print $NF }' ;;
  esac
}
counts=$(mktemp)
if [ "$counter" != none ]; then
  for run in $(seq "$counted"); do
    for name in label texts tavimo; do echo "$run $name $(instructions ${command[$name]})" >>"$counts"; done
  done
fi

awk -v rounds="$rounds" -v counter="$counter" -v countsFile="$counts" '
  function sort(a, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  }
  function quantile(a, n, q,   k) { k = 1 + q * (n - 1); return a[int(k)] + (k - int(k)) * (a[int(k) + 1] - a[int(k)]) }
  function ratio(over, under,   r) {  # median [quartiles] of the per-round ratios
    for (r = 1; r <= rounds; ++r) x[r] = us[over, r] / us[under, r]
    sort(x, rounds)
    median = quantile(x, rounds, 0.5)
    return sprintf("%.2f [%.2f..%.2f]", median, quantile(x, rounds, 0.25), quantile(x, rounds, 0.75))
  }
  { us[$2, $1] = $3; kib[$2, $1] = $4 }
  END {
    split("empty label texts tavimo", names, " ")
    title["empty"] = "Qt window, empty:"; title["label"] = "Qt window, one label:"
    title["texts"] = "the texts alone (floor):"; title["tavimo"] = "tavimo:"
    printf "rounds: %d, each runs the four in a random order; medians [quartiles]\n", rounds
    for (p = 1; p <= 4; ++p) {
      name = names[p]
      for (r = 1; r <= rounds; ++r) { t[r] = us[name, r]; m[r] = kib[name, r] }
      sort(t, rounds); sort(m, rounds)
      medianKib[name] = quantile(m, rounds, 0.5)
      printf "%-28s %6.1f ms [%.1f..%.1f] to the painted window, peak RSS %d KiB\n", title[name],
             quantile(t, rounds, 0.5) / 1000, quantile(t, rounds, 0.25) / 1000, quantile(t, rounds, 0.75) / 1000,
             medianKib[name]
    }
    printf "empty window / one-label window: time %s\n", ratio("empty", "label")
    shown = ratio("texts", "label"); floorTime = median
    printf "texts alone / one-label window: time %s (the floor: the main window%cs texts in their four fonts)\n", shown, 39
    shown = ratio("tavimo", "texts")
    printf "tavimo / texts alone: time %s\n", shown
    shown = ratio("tavimo", "label"); time = median
    verdict = time <= 1.10 ? "met" : floorTime > 1.10 ? "NOT met: the floor, its texts alone, is above it" : "NOT met"
    printf "tavimo / one-label window: time %s (target at most 1.10): %s\n", shown, verdict
    memory = medianKib["tavimo"] / medianKib["label"]
    printf "tavimo / one-label window: peak RSS %.3f (target at most 1.05): %s\n", memory, memory <= 1.05 ? "met" : "NOT met"

    if (counter == "none") { print "instructions: neither perf with the processor%cs counters nor valgrind is here", 39; exit }
    n = 0
    while ((getline line < countsFile) > 0) { split(line, f, " "); c[f[2], ++seen[f[2]]] = f[3] }
    for (p = 2; p <= 4; ++p) {
      name = names[p]
      for (r = 1; r <= seen[name]; ++r) v[r] = c[name, r]
      sort(v, seen[name])
      ins[name] = quantile(v, seen[name], 0.5); low[name] = v[1]; high[name] = v[seen[name]]
    }
    printf "instructions (%s, median of %d runs [lowest..highest]): one label %.1f M [%.1f..%.1f], texts alone %.1f M [%.1f..%.1f], tavimo %.1f M [%.1f..%.1f]\n",
           counter, seen["tavimo"], ins["label"] / 1e6, low["label"] / 1e6, high["label"] / 1e6,
           ins["texts"] / 1e6, low["texts"] / 1e6, high["texts"] / 1e6, ins["tavimo"] / 1e6, low["tavimo"] / 1e6, high["tavimo"] / 1e6
    floorCount = ins["texts"] / ins["label"]; count = ins["tavimo"] / ins["label"]
    printf "texts alone / one-label window: instructions %.3f (the floor)\n", floorCount
    printf "tavimo / texts alone: instructions %.3f\n", ins["tavimo"] / ins["texts"]
    verdict = count <= 1.10 ? "met" : floorCount > 1.10 ? "NOT met: the floor, its texts alone, is above it" : "NOT met"
    printf "tavimo / one-label window: instructions %.3f (target at most 1.10): %s\n", count, verdict
  }' "$results"
rm -f "$results" "$counts"
