#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The menu bar and the context menu from the keyboard, with real key events:
# tests/desktop/menu_bar_test.sh [WINDOW_MANAGER]
source "$(dirname "$0")/lib.sh"
desktop_start "${1:-}"
program_start

# The pointer rests on "?"; the keyboard mode still starts on "Beenden".
read -r x y <<<"$(menu_bar_point 95)"
xdotool mousemove "$x" "$y"
keys key 1 Tab
keys key alt
screenshot alt_on_beenden >/dev/null
keys key Right
screenshot right_on_question_mark >/dev/null
# Escape gives the keyboard back to the micrometre field, its text still
# selected as Tab left it: 7 replaces it.
keys key Left Escape 7
expect_eq "7" "$(field_text Edit3)" "µm typed after Escape"
expect_eq "0.276" "$(field_text Edit4)" "mil from 7 µm"

# Right Alt enters the keyboard mode, a second Right Alt leaves it (xdotool
# presses the left Alt with it); the next digit goes into the field.
click_field Edit3 150
keys key Alt_R
screenshot right_alt_on_beenden >/dev/null
keys key Alt_R
keys key 8
expect_eq "78" "$(field_text Edit3)" "µm typed after a second Right Alt"

# F10, Right, Enter chooses "?": the About window, and the program runs on.
click_field Edit3 150
keys key F10 Right Return
expect_eq shown "$(window_shown '^Info$' && echo shown)" "About window after F10 Right Enter"
expect_eq running "$(program_running && echo running)" "program after F10 Right Enter"
keys key Return  # its OK button
expect_eq hidden "$(window_shown '^Info$' || echo hidden)" "About window after OK"

# Shift+F10 opens the field's menu; K chooses Kopieren.
click_field Edit3 150
keys key End shift+Home shift+F10 k
expect_eq "78" "$(xclip -selection clipboard -o 2>/dev/null)" "copied through the menu from Shift+F10"

# Alt on its own, then Enter: "Beenden" ends the program.
click_field Edit3 150
keys key alt Return
expect_eq ended "$(program_ended && echo ended)" "program after Alt Enter"

# Alt+B chooses "Beenden" straight from a field.
program_start
keys key alt+b
expect_eq ended "$(program_ended && echo ended)" "program after Alt+B"

desktop_finish
