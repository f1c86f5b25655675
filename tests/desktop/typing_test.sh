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

program_stop
desktop_finish
