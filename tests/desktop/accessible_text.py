# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Prints the text of the program's field labelled NAME through AT-SPI, on
# any platform (Wayland has no selection that a test could read):
#   accessible_text.py APPLICATION NAME
import sys
import time

import pyatspi


def find(node, name):
    if node.getRoleName() == "text" and node.name == name:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), name)
        if found:
            return found
    return None


deadline = time.time() + 10
while True:
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    fields = [find(a, sys.argv[2]) for a in apps if a is not None and a.name == sys.argv[1]]
    fields = [f for f in fields if f]
    if fields or time.time() > deadline:
        break
    time.sleep(0.1)
if not fields:
    sys.exit(1)
text = fields[0].queryText()
print(text.getText(0, text.characterCount))
