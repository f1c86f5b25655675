#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# A fast typist's rollovers with real key events: a key released after Tab,
# Shift+Tab or a click has moved on converts into the field just entered,
# and the keys typed next land there as the user expects.
#   tests/desktop/rollover_test.sh [WINDOW_MANAGER]
# ROLLOVERS (default 30) sets the length of the random run at the end;
# ROLLOVER_SEED makes it repeatable.
source "$(dirname "$0")/lib.sh"
: "${TAVIMO_CONVERT:?TAVIMO_CONVERT names the conversion helper}"
desktop_start "${1:-}"
[ -z "${1:-}" ] || manager_settled

all_fields() {
  echo "$(field_text Edit1) $(field_text Edit2) $(field_text Edit3) $(field_text Edit4)"
}

# A click into a field at x pixels from its left edge, as xdotool words.
click_words() {  # field x
  local x y
  read -r x y <<<"$(field_origin "$1")"
  read -r x y <<<"$(client_point $((x + $2)) $((y + 15)))"
  echo "mousemove $x $y click 1"
}

# Each row starts a fresh program with the focus in the empty mil field,
# types, and lists the four fields' texts: inch, mm, µm, mil. "click FIELD
# X" in the keys stands for a click into that field.
rows=(
  "Tab|key 1 sleep 0.1 keydown 5 sleep 0.04 keydown Tab sleep 0.05 keyup 5 sleep 0.04 keyup Tab sleep 0.07 key 2|0.0000787 0.0020000 2 0.079"
  "Tab into an empty field|keydown 1 sleep 0.04 keydown Tab sleep 0.05 keyup 1 sleep 0.04 keyup Tab sleep 0.07 key 2|0.0000787 0.0020000 2 0.079"
  "Shift+Tab|key Tab sleep 0.1 key 4 sleep 0.1 keydown 2 sleep 0.04 keydown shift keydown Tab sleep 0.05 keyup 2 sleep 0.04 keyup Tab keyup shift sleep 0.07 key 7|0.0070000 0.1778000 178 7"
  "BackSpace|key 1 sleep 0.1 keydown BackSpace sleep 0.04 keydown Tab sleep 0.05 keyup BackSpace sleep 0.04 keyup Tab sleep 0.07 key 5|0.0001969 0.0050000 5 0.197"
  "Tab into a full field|key Tab sleep 0.1 key Tab sleep 0.1 key 1 0 0 0 0 sleep 0.1 keydown 0 sleep 0.04 keydown Tab sleep 0.05 keyup 0 sleep 0.04 keyup Tab sleep 0.07 key 5 period 5|0.2165354 5.5 5500 216.535"
  "click behind the text|key 1 sleep 0.1 keydown 3 sleep 0.04 click Edit2 180 sleep 0.05 keyup 3 sleep 0.07 key 9|0.0130000 0.33020009 330 13.000"
  "click before the text|key 1 sleep 0.1 keydown 3 sleep 0.04 click Edit2 1 sleep 0.05 keyup 3 sleep 0.07 key 9|3.5563071 90.3302000 90330 3556.307"
  "edited back to the written text|key 1 sleep 0.1 key Tab sleep 0.1 keydown 2 keydown 5 keyup 2 keyup 5|0.0009843 0.0250000 25 0.984"
  "pasted over the same text|key 1 sleep 0.1 key Tab sleep 0.1 key ctrl+v|0.0009843 0.0250000 25 0.984"
)
printf '%s' 25 | xclip -selection clipboard >/dev/null 2>&1
for row in "${rows[@]}"; do
  IFS='|' read -r name words expected <<<"$row"
  program_start
  # "click FIELD X" becomes the pointer's words, at the window's place now.
  while [[ "$words" =~ click\ (Edit[1-4])\ ([0-9]+) ]]; do
    words=${words/"${BASH_REMATCH[0]}"/$(click_words "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")}
  done
  # shellcheck disable=SC2086  # the words are xdotool's
  xdotool $words
  settle
  expect_eq "$expected" "$(all_fields)" "$name"
  program_stop
done

# ---- a random run --------------------------------------------------------
# Digits typed with holds of 40-120 ms and gaps of 30-80 ms, the last one
# held over Tab, Shift+Tab or a click into another field. The model keeps
# every field's text and the caret of the field with the focus ("all" after
# Tab); every ten rollovers the four fields are read and compared.
seed=${ROLLOVER_SEED:-$$}
RANDOM=$seed
echo "random run: seed $seed, ${ROLLOVERS:-30} rollovers"
order=(Edit4 Edit3 Edit1 Edit2)     # the tab order
declare -A unit=([Edit1]=inch [Edit2]=mm [Edit3]=um [Edit4]=mil)
declare -A text=([Edit1]="" [Edit2]="" [Edit3]="" [Edit4]="")
focus=Edit4 caret=0                 # caret: a position, or "all"
recently_held=""
ms() { printf '0.%03d' "$(($1 + RANDOM % ($2 - $1 + 1)))"; }

# The focused field's text after typing digits at the caret. A full field
# takes none, and its text is no change: typed_nothing says so.
type_into() {  # digits
  local t=${text[$focus]} d
  typed_nothing=yes
  [ "$caret" = all ] && { t=""; caret=0; typed_nothing=no; }
  for ((d = 0; d < ${#1}; d++)); do
    [ ${#t} -lt 15 ] || break
    t="${t:0:caret}${1:d:1}${t:caret}"
    caret=$((caret + 1))
    typed_nothing=no
  done
  text[$focus]=$t
}

# A release converts from the field typed in into the three others, unless
# the keys changed nothing there (then the fields show what they showed).
convert_from_focus() {
  local converted f i=0
  [ "$typed_nothing" = no ] || return 0
  mapfile -t converted < <("$TAVIMO_CONVERT" "${unit[$focus]}" "${text[$focus]}")
  for f in Edit1 Edit2 Edit3 Edit4; do
    [ "$f" = "$focus" ] || text[$f]=${converted[i]}
    i=$((i + 1))
  done
}

check_fields() {  # description
  local f expected shown
  for f in Edit1 Edit2 Edit3 Edit4; do
    expected=${text[$f]}
    shown=$(field_text "$f")
    # A text wider than its field is read as far as it shows.
    if [ ${#expected} -gt 15 ] && [ ${#shown} -ge 12 ] && [ "${expected#"$shown"}" != "$expected" ]; then
      shown=$expected
    fi
    expect_eq "$expected" "$shown" "$1: ${unit[$f]}"
    [ "$expected" = "$shown" ] || failed_check=yes
  done
  # The rounds that led there, for whoever looks at a failure.
  if [ -n "${failed_check:-}" ]; then
    tail -n 10 "$DESKTOP_ARTIFACTS/rollovers.log" >&2
    failed_check=""
  fi
  # The reads moved the focus: back into the field, caret at its start;
  # not so soon after the reads' drags that it makes a double click.
  sleep 0.5
  # shellcheck disable=SC2046
  xdotool $(click_words "$focus" 1)
  settle 0.1
  caret=0
}

program_start
for ((round = 1; round <= ${ROLLOVERS:-30}; round++)); do
  # The digits held over the last two rollovers are not typed again yet: a
  # busy program asks the server whether a key is still down when it
  # handles the key's release, and a key pressed again by then looks held,
  # so that its release converts nothing.
  count=$((1 + RANDOM % 3)) digits=""
  for ((i = 0; i < count; i++)); do
    digit=$((RANDOM % 10))
    while [[ "$digit" == "${previous:-}" || "$recently_held" == *"$digit"* ]]; do digit=$((RANDOM % 10)); done
    digits+=$digit previous=$digit
  done
  recently_held="${recently_held: -1}${digits: -1}"
  # The digits before the last one convert at their releases, so the field
  # clicked into shows that conversion when it is clicked.
  if [ "$count" -gt 1 ]; then
    type_into "${digits:0:count-1}"
    convert_from_focus
  fi
  type_into "${digits: -1}"
  words=()
  for ((i = 0; i < count - 1; i++)); do
    words+=(keydown "${digits:i:1}" sleep "$(ms 40 120)" keyup "${digits:i:1}" sleep "$(ms 30 80)")
  done
  last=${digits: -1}
  at=0
  for ((i = 0; i < 4; i++)); do [ "${order[i]}" = "$focus" ] && at=$i; done
  kind=$((RANDOM % 3))
  case $kind in
    0) next=${order[(at + 1) % 4]} ;;
    1) next=${order[(at + 3) % 4]} ;;
    2) next=${order[(at + 1 + RANDOM % 3) % 4]} ;;
  esac
  words+=(keydown "$last" sleep "$(ms 30 80)")
  case $kind in
    0) words+=(keydown Tab sleep "$(ms 30 80)" keyup "$last" sleep "$(ms 30 80)" keyup Tab) ;;
    1) words+=(keydown shift keydown Tab sleep "$(ms 30 80)" keyup "$last" sleep "$(ms 30 80)" keyup Tab keyup shift) ;;
    2)
      # Behind a text that fits, or before it.
      if [ ${#text[$next]} -le 14 ] && [ $((RANDOM % 2)) = 0 ]; then
        new_caret=${#text[$next]} x=185
      else
        new_caret=0 x=1
      fi
      # shellcheck disable=SC2207
      words+=($(click_words "$next" "$x") sleep "$(ms 30 80)" keyup "$last")
      ;;
  esac
  xdotool "${words[@]}" sleep "$(ms 30 80)"
  # The release converted from the field typed in into the three others.
  convert_from_focus
  echo "$round: typed '$digits' into ${unit[$focus]} ('${text[$focus]}'), $(
    case $kind in 0) echo Tab ;; 1) echo Shift+Tab ;; 2) echo "click at $x" ;; esac) into ${unit[$next]}" \
    >>"$DESKTOP_ARTIFACTS/rollovers.log"
  focus=$next
  if [ "$kind" = 2 ]; then
    caret=$((new_caret < ${#text[$focus]} ? new_caret : ${#text[$focus]}))
  else
    caret=all
  fi
  if [ $((round % 10)) = 0 ] || [ "$round" = "${ROLLOVERS:-30}" ]; then
    settle
    check_fields "after rollover $round"
  fi
done
screenshot after_random_rollovers >/dev/null 2>&1 || true
program_stop
desktop_finish
