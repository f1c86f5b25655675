#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Starts the program ROUNDS times as the first client of a fresh X server
# (xvfb-run -a, one after the other) and counts how each start ended: its
# window shown, or its exit status. A server whose last client leaves resets
# itself, which a connection being set up at that moment does not survive.
# With PARALLEL above 1 that many starts run side by side, each on an Xvfb
# of its own (-displayfd: xvfb-run -a races for display numbers), which
# widens the moment in question on a busy machine.
#   bash bench/first_client.sh [PROGRAM] [ROUNDS] [PARALLEL]
set -uo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/tavimo}
rounds=${2:-100}
parallel=${3:-1}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (bash tools/setup.sh test)" >&2; exit 2; }
done

# One start: the program first; the search for its window connects only
# after the program has connected (or failed), so it keeps no server alive.
one_start() {
  xvfb-run -a -s "-nolisten tcp" bash -c '
    "$1" >/dev/null 2>"$2" &
    pid=$!
    sleep 0.5
    if timeout 10 xdotool search --sync --onlyvisible --name "^Tavimo\$" >/dev/null 2>&1; then
      kill "$pid"; wait "$pid" 2>/dev/null; echo shown
    else
      kill "$pid" 2>/dev/null; wait "$pid"; echo "status $?"
    fi' _ "$(realpath "$program")" "$log"
}

# The same on an Xvfb that picks its own display number.
one_start_own_server() {
  local fifo number xvfb
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  DISPLAY=":$number" bash -c '
    "$1" >/dev/null 2>"$2" &
    pid=$!
    sleep 0.5
    if timeout 10 xdotool search --sync --onlyvisible --name "^Tavimo\$" >/dev/null 2>&1; then
      kill "$pid"; wait "$pid" 2>/dev/null; echo shown
    else
      kill "$pid" 2>/dev/null; wait "$pid"; echo "status $?"
    fi' _ "$(realpath "$program")" "$log"
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A outcomes=()
round=0
while [ "$round" -lt "$rounds" ]; do
  batch=$((rounds - round < parallel ? rounds - round : parallel))
  for i in $(seq "$batch"); do
    if [ "$parallel" -gt 1 ]; then
      log=$work/$i.log one_start_own_server >"$work/$i.outcome" &
    else
      log=$work/$i.log one_start >"$work/$i.outcome"
    fi
  done
  wait
  for i in $(seq "$batch"); do
    round=$((round + 1))
    outcome=$(cat "$work/$i.outcome")
    outcomes[$outcome]=$((${outcomes[$outcome]:-0} + 1))
    if [ "$outcome" != shown ]; then echo "start $round: $outcome: $(head -c 300 "$work/$i.log" | tr '\n' ' ')"; fi
  done
done
for outcome in "${!outcomes[@]}"; do echo "$outcome: ${outcomes[$outcome]} of $rounds"; done
[ "${outcomes[shown]:-0}" -eq "$rounds" ]
