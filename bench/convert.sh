#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# tavimo-convert beside units and mawk (where installed) doing the same
# conversion, inch to mm:
# - one call: the time from the shell's start of the program to its end, each
#   round running every program once in a random order, and /bin/true for
#   the cost of starting any program at all;
# - throughput: 100 000 lines of values through standard input, the programs
#   in turns, lines per second;
# - where valgrind is installed, the instructions of one call.
# More builds of tavimo-convert (other link options, say) join as NAME=PATH.
#   bash bench/convert.sh [BUILD_DIR] [ROUNDS] [NAME=PATH]...
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-300}
shift $(( $# < 2 ? $# : 2 ))

cmake --build "$build" --target tavimo-convert >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A call stream input
add() {  # name, one call, the stream command, its input file
  call[$1]=$2
  stream[$1]=$3
  input[$1]=$4
}
# 100 000 values as typed: a few digits, half with decimals, a few negative.
awk 'BEGIN { srand(31); for (i = 0; i < 100000; ++i) {
       v = int(rand() * 10 ^ (1 + int(rand() * 4))); if (rand() < 0.5) v = v / 10 ^ (1 + int(rand() * 3))
       if (rand() < 0.05) v = -v; printf "%s\n", v } }' >"$work/values"
awk '{ printf "%s inch\nmm\n", $1 }' "$work/values" >"$work/pairs"

add tavimo-convert "$build/cli/tavimo-convert 25.4 inch --unit=mm" "$build/cli/tavimo-convert --unit=mm inch" values
for extra in "$@"; do
  add "${extra%%=*}" "${extra#*=} 25.4 inch --unit=mm" "${extra#*=} --unit=mm inch" values
done
if command -v mawk >/dev/null; then
  add mawk "mawk BEGIN{printf(\"%.7f\\n\",25.4*25.4)}" "mawk {printf(\"%.7f\\n\",\$1*25.4)}" values
fi
if command -v units >/dev/null; then
  add units "units -t 25.4inch mm" "units -t" pairs
fi
add true "/bin/true" "" ""
set -f  # the programs' texts hold "*": no file names
names=$(printf '%s\n' "${!call[@]}" | sort)

for name in $names; do ${call[$name]} >/dev/null; done  # warm the caches
results="$work/calls"
for round in $(seq "$rounds"); do
  for name in $(shuf -e $names); do
    start=${EPOCHREALTIME/./}
    ${call[$name]} >/dev/null
    end=${EPOCHREALTIME/./}
    echo "$round $name $(( end - start ))" >>"$results"
  done
done

streams="$work/streams"
for round in 1 2 3 4 5; do
  for name in $(shuf -e $names); do
    [ -n "${stream[$name]}" ] || continue
    start=${EPOCHREALTIME/./}
    ${stream[$name]} <"$work/${input[$name]}" >"$work/out-$name"
    end=${EPOCHREALTIME/./}
    echo "$round $name $(( end - start ))" >>"$streams"
  done
done
# The same numbers out of every program (units writes them without zeros).
if [ -n "${stream[mawk]:-}" ] && ! cmp -s "$work/out-tavimo-convert" "$work/out-mawk"; then
  echo "note: tavimo-convert and mawk differ on $(cmp "$work/out-tavimo-convert" "$work/out-mawk" | head -n 1)" >&2
fi

awk -v rounds="$rounds" -v names="$names" '
  function sort(a, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  }
  function quantile(a, n, q,   k) { k = 1 + q * (n - 1); return a[int(k)] + (k - int(k)) * (a[int(k) + 1] - a[int(k)]) }
  FILENAME == ARGV[1] { us[$2, $1] = $3; next }
  { stream[$2, $1] = $3; streamed[$2] = 1 }
  END {
    n = split(names, list, "\n")
    printf "one call, inch to mm (%d rounds, the programs in a random order each): median [quartiles]\n", rounds
    for (p = 1; p <= n; ++p) {
      name = list[p]
      for (r = 1; r <= rounds; ++r) t[r] = us[name, r]
      sort(t, rounds)
      printf "  %-24s %6.2f ms [%.2f..%.2f]\n", name, quantile(t, rounds, 0.5) / 1000, quantile(t, rounds, 0.25) / 1000,
             quantile(t, rounds, 0.75) / 1000
    }
    for (p = 1; p <= n; ++p) {
      name = list[p]
      if (name == "true" || name == "mawk" || !(("mawk", 1) in us)) continue
      for (r = 1; r <= rounds; ++r) { x[r] = us[name, r] / us["mawk", r]; y[r] = (us[name, r] - us["true", r]) / (us["mawk", r] - us["true", r]) }
      sort(x, rounds); sort(y, rounds)
      printf "  %s / mawk: %.2f [%.2f..%.2f]; less the start of /bin/true: %.2f [%.2f..%.2f] (no target)\n", name,
             quantile(x, rounds, 0.5), quantile(x, rounds, 0.25), quantile(x, rounds, 0.75),
             quantile(y, rounds, 0.5), quantile(y, rounds, 0.25), quantile(y, rounds, 0.75)
    }
    printf "100 000 lines through standard input (5 rounds): median lines per second [slowest..fastest]\n"
    for (p = 1; p <= n; ++p) {
      name = list[p]
      if (!(name in streamed)) continue
      for (r = 1; r <= 5; ++r) t[r] = stream[name, r]
      sort(t, 5)
      rate[name] = 1e11 / t[3]
      printf "  %-24s %9.0f [%.0f..%.0f]\n", name, rate[name], 1e11 / t[5], 1e11 / t[1]
    }
    if ("mawk" in rate) {
      for (p = 1; p <= n; ++p) {
        name = list[p]
        if (name in rate && name != "mawk") printf "  %s / mawk: %.2f times the lines per second (no target)\n", name, rate[name] / rate["mawk"]
      }
    }
  }' "$results" "$streams"

# Instructions of one call, loader included, where valgrind is installed:
# a count that the machine's load does not blur.
if command -v valgrind >/dev/null; then
  echo "instructions of one call (callgrind, the dynamic loader included):"
  for name in $names; do
    count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null ${call[$name]} 2>&1 >/dev/null |
            sed -n 's/.*Collected : //p')
    printf '  %-24s %9s\n' "$name" "$count"
  done
fi
