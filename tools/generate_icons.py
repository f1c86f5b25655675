#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
"""Writes the program's icon for Linux desktops into resources/hicolor/:

- scalable/apps/org.example.tavimo.svg, the icon to scale;
- NxN/apps/org.example.tavimo.png for 16, 24, 32, 48, 64, 128 and 256 pixels,
  each drawn for its size: every edge on the size's own pixel grid, and the
  ruler with as many ticks as the size has room for.

The icon is a rounded tile in the word-mark's colours: a dark-blue "T" over a
dark-blue ruler on white, framed in dark blue. It is drawn on a grid of 16 x 16
units, one pixel a unit at 16 pixels.

  generate_icons.py           writes the files
  generate_icons.py --check   fails when a written file differs from them

Only the standard library is used; run it from anywhere.
"""
import pathlib
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree, whose every file carries a licence
from png_file import png  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "hicolor"
NAME = "org.example.tavimo"
BLUE = (0x00, 0x00, 0x99)
WHITE = (0xFF, 0xFF, 0xFF)
SIZES = (16, 24, 32, 48, 64, 128, 256)
GRID = 16
SUBSAMPLES = 8  # per pixel and axis, for the coverage of the rounded corners


def design(size):
    """The icon at size pixels: its tile's corner radius, frame width and the
    dark-blue rectangles on the white inside, in pixels, each edge whole."""
    unit = size / GRID

    def px(units):
        return round(units * unit)

    frame = max(1, px(0.75))
    crossbar = (px(3), px(2.5), px(13), px(2.5) + max(2, px(2)))
    stem_width = max(2, px(2))
    stem_left = (size - stem_width) // 2
    stem = (stem_left, crossbar[3], stem_left + stem_width, px(9))
    # The ruler: a thin baseline with ticks standing on it, every second one
    # taller where there is room, as on a rule's scale.
    line = max(1, px(0.4))
    baseline = (px(3), px(13) - line, px(13), px(13))
    count = {16: 3, 24: 3, 32: 5, 48: 5, 64: 7, 128: 9, 256: 11}[size]
    ticks = []
    for n in range(count):
        left = baseline[0] + round(n * (baseline[2] - baseline[0] - line) / (count - 1))
        tall = n % 2 == 0 or count <= 5
        ticks.append((left, baseline[1] - px(2.5 if tall else 1.25), left + line, baseline[1]))
    return px(3), frame, [crossbar, stem, baseline] + ticks


def inside_tile(x, y, size, radius, inset=0):
    """Whether the point lies in the rounded square of the tile shrunk by inset."""
    low, high, r = inset, size - inset, radius - inset
    cx = min(max(x, low + r), high - r)
    cy = min(max(y, low + r), high - r)
    return low <= x <= high and low <= y <= high and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def pixels(size):
    """Rows of (r, g, b, a): the rasterised icon, each pixel its coverage."""
    radius, frame, rects = design(size)
    rows = []
    step = 1 / SUBSAMPLES
    offsets = [(i + 0.5) * step for i in range(SUBSAMPLES)]
    for y in range(size):
        row = []
        for x in range(size):
            if any(l <= x and x + 1 <= r and t <= y and y + 1 <= b for l, t, r, b in rects):
                row.append(BLUE + (255,))  # a whole pixel of a rectangle
                continue
            tile = white = 0
            for dy in offsets:
                for dx in offsets:
                    px, py = x + dx, y + dy
                    if inside_tile(px, py, size, radius):
                        tile += 1
                        if inside_tile(px, py, size, radius, frame):
                            white += 1
            if not tile:
                row.append((0, 0, 0, 0))
                continue
            share = white / tile  # of the covered part, white; the rest frame
            colour = tuple(round(w * share + b * (1 - share)) for w, b in zip(WHITE, BLUE))
            row.append(colour + (round(255 * tile / SUBSAMPLES ** 2),))
        rows.append(row)
    return rows


def svg():
    """The 256-pixel design as a scalable picture."""
    size = 256
    radius, frame, rects = design(size)
    blue = "#%02x%02x%02x" % BLUE
    shapes = "\n".join(f'  <rect x="{l}" y="{t}" width="{r - l}" height="{b - t}"/>' for l, t, r, b in rects)
    inner = size - 2 * frame
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- SPDX-FileCopyrightText: 2026 Tavimo-Team -->\n'
            f'<!-- SPDX-License-Identifier: MIT -->\n'
            f'<!-- Written by tools/generate_icons.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            f'  <rect width="{size}" height="{size}" rx="{radius}" fill="{blue}"/>\n'
            f'  <rect x="{frame}" y="{frame}" width="{inner}" height="{inner}" rx="{radius - frame}" fill="#ffffff"/>\n'
            f'  <g fill="{blue}">\n{shapes}\n  </g>\n'
            f'</svg>\n')


def files():
    made = {OUT / "scalable" / "apps" / f"{NAME}.svg": svg().encode()}
    for size in SIZES:
        made[OUT / f"{size}x{size}" / "apps" / f"{NAME}.png"] = png(pixels(size))
    return made


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        raise SystemExit("usage: generate_icons.py [--check]")
    stale = []
    for path, data in files().items():
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if stale:
        raise SystemExit("not as tools/generate_icons.py writes them: " + ", ".join(stale))


if __name__ == "__main__":
    main()
