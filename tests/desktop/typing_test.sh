#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Typing into the fields with real key events: tests/desktop/typing_test.sh [WINDOW_MANAGER]
source "$(dirname "$0")/lib.sh"
desktop_start "${1:-}"
program_start

# The focus starts in the mil field.
keys key 1
expect_eq "1" "$(field_text Edit4)" "mil as typed"
expect_eq "25" "$(field_text Edit3)" "µm from 1 mil"
expect_eq "0.0010000" "$(field_text Edit1)" "inch from 1 mil"
expect_eq "0.0254000" "$(field_text Edit2)" "mm from 1 mil"

# A click moves the caret into the inch field; typing there converts from it.
click_field Edit1 150
keys key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace 2
expect_eq "0.2" "$(field_text Edit1)" "inch as typed"
expect_eq "5.0800000" "$(field_text Edit2)" "mm from 0.2 inch"
expect_eq "200.000" "$(field_text Edit4)" "mil from 0.2 inch"
expect_eq "5080" "$(field_text Edit3)" "µm from 0.2 inch"

# A fast typist lets go of the digit after pressing Tab: the release lands
# in the micrometre field and still converts the 15 mil.
click_field Edit4 150
keys key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace 1
keys keydown 5 keydown Tab keyup 5 keyup Tab
expect_eq "15" "$(field_text Edit4)" "mil typed fast"
expect_eq "381" "$(field_text Edit3)" "µm from 15 mil"
expect_eq "0.0150000" "$(field_text Edit1)" "inch from 15 mil"
expect_eq "0.3810000" "$(field_text Edit2)" "mm from 15 mil"

# Ctrl with a character types nothing: the text stays as the drag above
# selected it.
click_field Edit1 150
keys key ctrl+minus ctrl+period ctrl+comma ctrl+0 ctrl+1 ctrl+9
expect_eq "0.0150000" "$(field_text Edit1)" "inch after Ctrl with characters"

# Values wider than their fields are shown from their first character.
is_prefix() {  # text prefix -> "yes" or what was seen
  if [ ${#2} -ge 8 ] && [ "${1#"$2"}" != "$1" ]; then echo yes; else echo "no: '$2'"; fi
}
click_field Edit1 150
keys key End shift+Home 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9
expect_eq yes "$(is_prefix "25399999999999974.6000000" "$(field_text Edit2)")" "mm shows its start"
expect_eq yes "$(is_prefix "25399999999999974600" "$(field_text Edit3)")" "µm shows its start"
expect_eq yes "$(is_prefix "999999999999999000.000" "$(field_text Edit4)")" "mil shows its start"
screenshot long_values >/dev/null
printf '%s' -1e36 | xclip -selection clipboard >/dev/null 2>&1
click_field Edit2 150
keys key End shift+Home ctrl+v
expect_eq yes "$(is_prefix "-39370078740157480314960629921259842" "$(field_text Edit1)")" "inch shows its sign"

# The task-bar entry reads the icon text; the caption stays.
expect_eq '_NET_WM_ICON_NAME(UTF8_STRING) = "tavimo"' "$(window_property _NET_WM_ICON_NAME)" "icon text"
expect_eq 'WM_ICON_NAME(STRING) = "tavimo"' "$(window_property WM_ICON_NAME)" "icon text for ICCCM task bars"
expect_eq '_NET_WM_NAME(UTF8_STRING) = "Tavimo"' "$(window_property _NET_WM_NAME)" "caption"

program_stop
desktop_finish
