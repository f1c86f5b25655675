#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
"""Reads the screen as xwd writes it (xwd -root) from standard input and
prints where the program's own title bars lie (those it draws where the
compositor leaves the frame to it), given the widths of the windows:

  title_bars.py 417 199      prints "X Y" of each window's top-left corner,
                             one a line, in the order of the widths

A title bar spans its window in one colour, broken only by its caption and
close box: rows of that colour exactly as wide as the window, one below the
other at the same left edge. The windows' other controls are not painted in
the bar's colour and they lie below it, so the colour whose rows of the
first window's width begin highest is taken to be the bars'. Fails when a
window's bar is not found.
"""
import collections
import pathlib
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree, whose every file carries a licence
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from window_picture import read_xwd  # noqa: E402

MIN_ROWS = 5  # rows above and below the caption's letters, in a bar 28 high


def runs_of_widths(rows, widths):
    """{(colour, width): [(x, y), ...]} for the runs of one colour on a row
    that are exactly one of the widths long."""
    found = collections.defaultdict(list)
    for y, row in enumerate(rows):
        start = 0
        for x in range(1, len(row) + 1):
            if x == len(row) or row[x] != row[start]:
                if x - start in widths:
                    found[(row[start], x - start)].append((start, y))
                start = x
    return found


def bar_corner(places):
    """The top-left corner of the rows at the left edge most of them share."""
    edges = collections.Counter(x for x, _ in places).most_common(1)
    if not edges or edges[0][1] < MIN_ROWS:
        return None
    edge = edges[0][0]
    return edge, min(y for x, y in places if x == edge)


def main():
    widths = [int(width) for width in sys.argv[1:]]
    found = runs_of_widths(read_xwd(sys.stdin.buffer.read()), set(widths))
    candidates = []
    for colour in {colour for colour, _ in found}:
        corners = [bar_corner(found.get((colour, width), [])) for width in widths]
        if all(corners):
            candidates.append(corners)
    if not candidates:
        raise SystemExit("no title bars of the widths " + " ".join(map(str, widths)))
    for x, y in min(candidates, key=lambda corners: corners[0][1]):
        print(x, y)


if __name__ == "__main__":
    main()
