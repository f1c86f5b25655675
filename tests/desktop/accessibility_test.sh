#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# What a screen reader learns of the built program through AT-SPI: the main
# window a frame, the About window a dialog, the logos images with their
# names, the About panel focusable and OK the default button.
# tests/desktop/accessibility_test.sh [WINDOW_MANAGER]
# A session bus of the test's own, which starts the accessibility bus, and a
# runtime folder of its own, where that bus puts its socket: tests side by
# side would otherwise share one.
if [ -z "${TAVIMO_TEST_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "Skipped: dbus-run-session is not installed"; exit 77; }
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  env TAVIMO_TEST_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@"
  exit
fi
source "$(dirname "$0")/lib.sh"
# Debian's pyatspi belongs to the system's Python.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "Skipped: python3-pyatspi is not installed (bash tools/setup.sh test)"; exit 77; }
desktop_start "${1:-}"
[ -z "${1:-}" ] || manager_settled
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
program_start
menu_click '?'
window_shown '^Info$' || true
tree() { "$python" "$(dirname "$0")/accessible_tree.py" tavimo 2>&1; }
the_tree=$(tree)
has() {  # line description [count]
  expect_eq "${3:-1}" "$(grep -cxF -- "$1" <<<"$the_tree")" "$2 ('$1')"
}
has "application 'tavimo'" "the program"
has "  frame 'Tavimo'" "the main window"
has "      image 'Tavimo'" "the logos of both windows, a level below each window's" 2
has "      text 'mil:' editable,focusable" "the mil field, named by its label"
has "  dialog 'Info' active" "the About window"
has "    panel 'Produktinformation' focusable" "the About panel"
has "    push button 'OK' focusable,focused,is default" "the OK button"
# The arrow keys move the focus to the panel; OK stays the default.
keys key Right
the_tree=$(tree)
has "    panel 'Produktinformation' focusable,focused" "the About panel with the focus"
has "    push button 'OK' focusable,is default" "the OK button without the focus"
[ "$desktop_failed" -eq 0 ] || echo "$the_tree" >&2

program_stop
desktop_finish
