#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# A long session in one field: keys ("1", then BackSpace) and pastes (Ctrl+V
# of "1", then BackSpace) through XTest into the mil field of the real
# program on an X server of its own, the resident memory read after every
# part. Memory is flat when the last parts hold no more than the first.
#   bash bench/long_session.sh [BUILD_DIR] [KEYS] [PASTES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
keys=${2:-200000}
pastes=${3:-20000}
parts=20

cmake --build "$build" --target tavimo >/dev/null
unset DISPLAY
source tools/start_xvfb.sh 160
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
"$build/app/tavimo" &
program=$!
trap 'kill $program 2>/dev/null || true; pkill -P $$ xclip 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"; kill ${xvfb_pid:-} 2>/dev/null || true' EXIT
timeout 20 xdotool search --sync --onlyvisible --name '^Tavimo$' >/dev/null
printf 1 | xclip -selection clipboard -i >/dev/null 2>&1

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program/status"; }
# Waits until the program has handled what was sent: its window's name is
# read after a round trip, then the field is left alone for a moment.
settle() { xdotool getmouselocation >/dev/null; sleep 0.5; }

# One part: COUNT pairs of WORD and BackSpace, as one xdotool call each
# 1000 pairs. A paste is paced, so that each Ctrl+V comes after the read of
# the one before has ended (an earlier one counts as a held key's repeat).
run_part() {  # word delay_ms count
  local left=$3 batch
  while [ "$left" -gt 0 ]; do
    batch=$((left < 1000 ? left : 1000))
    # shellcheck disable=SC2046
    xdotool key --delay "$2" $(for _ in $(seq "$batch"); do printf '%s BackSpace ' "$1"; done)
    left=$((left - batch))
  done
  settle
}

report() {  # name pairs_per_part delay
  local samples=() start i
  start=$(date +%s)
  settle
  samples+=("$(rss_kib)")
  for i in $(seq "$parts"); do
    run_part "$1" "$3" "$2"
    samples+=("$(rss_kib)")
  done
  local first=${samples[1]} last=${samples[$parts]}
  local quarter=${samples[$((parts / 4))]}
  echo "$1: $(($2 * parts)) pairs in $(($(date +%s) - start)) s; resident memory (KiB) before ${samples[0]}," \
       "after part 1 $first, part $((parts / 4)) $quarter, part $parts $last;" \
       "growth over the last three quarters $((last - quarter)) KiB" \
       "($(( (last - quarter) * 1024 / ($2 * parts * 3 / 4) )) bytes a pair)"
}

xdotool key --delay 20 1 BackSpace
settle
report 1 $((keys / 2 / parts)) 0
report ctrl+v $((pastes / parts)) 3
awk '/^VmHWM:/ { print "peak resident memory: " $2 " KiB" }' "/proc/$program/status"
