#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
"""Reads a window's picture as xwd writes it (xwd -silent -id WINDOW) from
standard input, and

  window_picture.py png FILE   writes it as a PNG (RGB, no time stamp, so the
                               same window gives the same bytes);
  window_picture.py png FILE XWD...
                               writes the darkest of several pictures of the
                               window instead: the one that caught a blinking
                               caret shown;
  window_picture.py fields     checks that it shows the main window painted:
                               more than its ground colour, dark text, and the
                               four entry fields as two rows of two white boxes.

Only the standard library is used.
"""
import pathlib
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree, whose every file carries a licence
from png_file import png  # noqa: E402

WHITE = (255, 255, 255)
FIELD_WIDTH = 150   # the white inside of a field is wider than this on a row
FIELD_ROWS = 20     # and at least this many rows high


def read_xwd(data):
    """The pixels of an xwd dump (ZPixmap, 24 or 32 bits) as rows of (r, g, b)."""
    fields = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_per_rgb,
     _entries, colours) = fields[:20]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f"unexpected xwd picture: version {version}, format {pixmap_format}, {bits_per_pixel} bits")
    start = header_size + 12 * colours
    step = bits_per_pixel // 8
    order = "big" if byte_order else "little"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = []
        for x in range(0, width * step, step):
            value = int.from_bytes(line[x:x + step], order)
            row.append((channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)))
        rows.append(row)
    return rows


def white_runs(row):
    """The lengths of the runs of white pixels on a row."""
    runs, length = [], 0
    for pixel in row + [None]:
        if pixel == WHITE:
            length += 1
        elif length:
            runs.append(length)
            length = 0
    return runs


def field_bands(rows):
    """The bands of consecutive rows that cross two field-wide white runs."""
    bands, height = [], 0
    for row in rows + [[]]:
        if sum(run > FIELD_WIDTH for run in white_runs(row)) == 2:
            height += 1
        elif height:
            bands.append(height)
            height = 0
    return bands


def check_fields(rows):
    """The faults that show the window was not painted as the main window."""
    colours = {}
    for row in rows:
        for pixel in row:
            colours[pixel] = colours.get(pixel, 0) + 1
    ground, _ = max(colours.items(), key=lambda item: item[1])
    faults = []
    if len(colours) < 3:
        faults.append(f"{len(colours)} colour(s): the window is blank")
    if ground == WHITE:
        faults.append("white is the commonest colour: the window's ground is not painted")
    if not any(sum(pixel) < 3 * 96 for pixel in colours):
        faults.append("no dark pixel: no text is drawn")
    bands = [band for band in field_bands(rows) if band >= FIELD_ROWS]
    if len(bands) != 2:
        faults.append(f"{len(bands)} row(s) of two fields, not 2 (bands of rows: {field_bands(rows)})")
    return faults


def darkness(rows):
    return sum(sum(pixel) < 3 * 96 for row in rows for pixel in row)


def main():
    command, arguments = sys.argv[1] if len(sys.argv) > 1 else "", sys.argv[2:]
    if not (command == "png" and arguments or command == "fields" and not arguments):
        raise SystemExit("usage: window_picture.py png FILE [XWD...] | fields  (without XWD, an xwd picture on "
                         "standard input)")
    if command == "png":
        pictures = [read_xwd(pathlib.Path(name).read_bytes()) for name in arguments[1:]] \
            or [read_xwd(sys.stdin.buffer.read())]
        pathlib.Path(arguments[0]).write_bytes(png(max(pictures, key=darkness)))
        return
    rows = read_xwd(sys.stdin.buffer.read())
    faults = check_fields(rows)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        raise SystemExit(1)
    print(f"{len(rows[0])} x {len(rows)} pixels: painted, with its four fields")


if __name__ == "__main__":
    main()
