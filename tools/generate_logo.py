#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
"""Writes the word-mark pictures of the program into resources/:

- logo.gif: GIF89a, 132 x 41, 256-entry global table (0-215 the 6x6x6 cube,
  red slowest, 216-255 white), background 0, one graphic control extension
  (transparent index 215, delay 0), one interlaced image with LZW minimum code
  size 8; the word-mark in dark blue (index 3) on white (index 255); exactly
  1281 bytes.
- tavimo.ico: 32 x 32, 256 colours, the word-mark on opaque white (Windows).
- logo.png: the logo with its colour key applied (transparent where the GIF's
  transparent entry's colour is), for the browser edition, where a GIF's
  white ground would not give way to the page's colour.
- picture_pixels.h: the logo with its colour key applied and the icon as C++
  text, one character a pixel: the program draws its pictures from it without
  decoding a GIF or an icon file at start.

Only the standard library is used; run it from anywhere.
"""
import collections
import pathlib
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree, whose every file carries a licence
from png_file import png  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "resources"
WIDTH, HEIGHT = 132, 41
BLUE, WHITE, TRANSPARENT = 3, 255, 215
GIF_SIZE = 1281

# The word-mark "Tavimo" on a 7-row grid; "#" is ink.
GLYPHS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###"],
    "v": [".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
}


def word_mark(scale, text="Tavimo"):
    """Rows of the word mark as lists of booleans, one glyph column of gap."""
    rows = [[] for _ in range(7)]
    for n, letter in enumerate(text):
        for r in range(7):
            if n:
                rows[r].append(False)
            rows[r].extend(c == "#" for c in GLYPHS[letter][r])
    return [[cell for cell in row for _ in range(scale)] for row in rows for _ in range(scale)]


def picture(width, height, scale, ink, ground, underline, text="Tavimo"):
    pixels = [[ground] * width for _ in range(height)]
    mark = word_mark(scale, text)
    left = (width - len(mark[0])) // 2
    top = (height - len(mark) - (3 * scale if underline else 0)) // 2
    for y, row in enumerate(mark):
        for x, cell in enumerate(row):
            if cell:
                pixels[top + y][left + x] = ink
    if underline:
        for y in range(top + len(mark) + scale, top + len(mark) + 2 * scale):
            for x in range(left, left + len(mark[0])):
                pixels[y][x] = ink
    return pixels


def palette():
    levels = [0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    return cube + [(0xFF, 0xFF, 0xFF)] * (256 - len(cube))


def lzw(indices, reset_at):
    """GIF LZW with minimum code size 8; the table is cleared when it reaches
    reset_at entries (4096 is the format's own limit)."""
    clear, end = 256, 257
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {(i,): i for i in range(256)}, end + 1, 9

    table, next_code, size = fresh()
    emit(clear, size)
    prefix = (indices[0],)
    for index in indices[1:]:
        word = prefix + (index,)
        if word in table:
            prefix = word
            continue
        emit(table[prefix], size)
        table[word] = next_code
        next_code += 1
        # The decoder adds its entries one code later, so it widens its codes
        # when the encoder's next code has passed 2^size.
        if next_code > (1 << size) and size < 12:
            size += 1
        if next_code >= reset_at:
            emit(clear, size)
            table, next_code, size = fresh()
        prefix = (index,)
    emit(table[prefix], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def interlaced(rows):
    order = list(range(0, len(rows), 8)) + list(range(4, len(rows), 8)) \
        + list(range(2, len(rows), 4)) + list(range(1, len(rows), 2))
    return [index for y in order for index in rows[y]]


def gif(rows, reset_at):
    data = lzw(interlaced(rows), reset_at)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF7, 0, 0)
            + bytes(c for rgb in palette() for c in rgb)
            + b"\x21\xF9\x04" + struct.pack("<BHB", 0x01, 0, TRANSPARENT) + b"\x00"
            + b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0x40)
            + b"\x08" + blocks + b"\x00" + b"\x3B")


def ico(rows):
    """A single 32 x 32 image, 8 bits per pixel, bottom-up, AND mask all opaque."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 8, 0, 0, 0, 0, 256, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette())
    xor = b"".join(bytes(row) for row in reversed(rows))
    mask = bytes(4 * size)  # rows of 32 bits, each padded to 4 bytes
    image = header + table + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), 22) + image


def keyed_pixels(rows, keyed):
    """RGBA pixels of palette rows; those of the colour of entry keyed are transparent."""
    colours = palette()
    return [[(0, 0, 0, 0) if colours[index] == colours[keyed] else colours[index] + (0xFF,) for index in row]
            for row in rows]


def pixel_text(name, rows, keyed=None):
    """C++ declarations of a picture as one character a pixel and a table of
    the characters' colours (0xAARRGGBB); every pixel of the colour of palette
    entry keyed is transparent. The commonest colour is ".", the next "#"."""
    colours = palette()

    def argb(index):
        if keyed is not None and colours[index] == colours[keyed]:
            return 0
        r, g, b = colours[index]
        return 0xFF000000 | r << 16 | g << 8 | b

    used = [c for c, _ in collections.Counter(argb(i) for row in rows for i in row).most_common()]
    symbols = dict(zip(used, ".#+@$%&*=-;>,')!~{]^/(_:<[}|"))
    table = ", ".join(f"{{'{symbols[c]}', 0x{c:08X}}}" for c in used)
    lines = "\n".join(f'    "{"".join(symbols[argb(i)] for i in row)}"' for row in rows)
    return (f"inline constexpr int k{name}Width = {len(rows[0])};\n"
            f"inline constexpr int k{name}Height = {len(rows)};\n"
            f"inline constexpr PixelColour k{name}Colours[] = {{{table}}};\n"
            f"inline constexpr char k{name}Pixels[] =\n{lines};\n")


def pixel_header(logo, icon):
    return ("// SPDX-FileCopyrightText: 2026 Tavimo-Team\n"
            "// SPDX-License-Identifier: MIT\n"
            "// Written by tools/generate_logo.py with logo.gif and tavimo.ico: the logo,\n"
            "// its colour key applied, and the icon, one character a pixel, so that the\n"
            "// program draws them without decoding a picture file at start.\n"
            "#pragma once\n\n"
            "struct PixelColour {\n  char symbol;\n  unsigned argb;\n};\n\n"
            + pixel_text("Logo", logo, keyed=TRANSPARENT) + "\n" + pixel_text("Icon", icon))


def main():
    rows = picture(WIDTH, HEIGHT, 4, BLUE, WHITE, underline=True)
    # The table size at which the encoder clears is the one free choice of the
    # encoding; take the largest that gives the file its fixed size.
    for reset_at in range(4096, 258, -1):
        data = gif(rows, reset_at)
        if len(data) == GIF_SIZE:
            break
    else:
        raise SystemExit(f"no encoding of the logo has {GIF_SIZE} bytes")
    (OUT / "logo.gif").write_bytes(data)
    (OUT / "logo.png").write_bytes(png(keyed_pixels(rows, TRANSPARENT)))
    icon = picture(32, 32, 1, BLUE, WHITE, underline=True)
    (OUT / "tavimo.ico").write_bytes(ico(icon))
    (OUT / "picture_pixels.h").write_text(pixel_header(rows, icon))
    print(f"logo.gif: {len(data)} bytes (table cleared at {reset_at} entries)")


if __name__ == "__main__":
    main()
