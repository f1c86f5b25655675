#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Starts the program ROUNDS times as the first client of a fresh X server
# (xvfb-run -a, one after the other) and counts how each start ended: its
# window shown, or its exit status. A server whose last client leaves resets
# itself, which a connection being set up at that moment does not survive.
#   bash bench/first_client.sh [PROGRAM] [ROUNDS]
set -uo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/tavimo}
rounds=${2:-100}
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

log=$(mktemp)
trap 'rm -f "$log"' EXIT
declare -A outcomes=()
for round in $(seq "$rounds"); do
  outcome=$(one_start)
  outcomes[$outcome]=$((${outcomes[$outcome]:-0} + 1))
  if [ "$outcome" != shown ]; then echo "start $round: $outcome: $(head -c 300 "$log" | tr '\n' ' ')"; fi
done
for outcome in "${!outcomes[@]}"; do echo "$outcome: ${outcomes[$outcome]} of $rounds"; done
[ "${outcomes[shown]:-0}" -eq "$rounds" ]
