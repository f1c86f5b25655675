# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# How many pixels of two pictures of the same screen (xwd's format, as
# "xwd -root" writes them) differ: what the windows drawn or hidden between
# the two pictures changed on the screen.
#   python3 output_difference.py BEFORE.xwd AFTER.xwd
import array
import struct
import sys


def pixels(path):
    with open(path, "rb") as file:
        data = file.read()
    header = struct.unpack(">25I", data[:100])
    header_size, height, byte_order, bytes_per_line, colours = header[0], header[5], header[7], header[12], header[19]
    start = header_size + colours * 12
    values = array.array("I", data[start : start + bytes_per_line * height])
    if (byte_order == 1) != (sys.byteorder == "big"):
        values.byteswap()
    return values


before, after = pixels(sys.argv[1]), pixels(sys.argv[2])
if len(before) != len(after):
    sys.exit("the pictures are of different sizes")
print(sum(1 for a, b in zip(before, after) if (a ^ b) & 0xFFFFFF))
