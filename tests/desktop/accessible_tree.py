# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Prints what a screen reader learns of the program through AT-SPI: one
# line per object, "role 'name' states" indented by depth, the states
# without the ones every shown object has.
import sys
import time

import pyatspi

COMMON = {"enabled", "sensitive", "showing", "visible", "opaque"}


def dump(node, depth=0):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    states = [s for s in states if s not in COMMON]
    name = node.name.replace("\r", "\\r").replace("\n", "\\n")
    print("  " * depth + f"{node.getRoleName()} '{name}' {','.join(states)}".rstrip())
    for i in range(node.childCount):
        dump(node.getChildAtIndex(i), depth + 1)


deadline = time.time() + 20
while True:
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    apps = [a for a in apps if a is not None and a.name == sys.argv[1]]
    if apps or time.time() > deadline:
        break
    time.sleep(0.1)
for app in apps:
    dump(app)
