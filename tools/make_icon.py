#!/usr/bin/env python3
"""Writes the application icon: make_icon.py OUT.ico

A blue disc with a white arrow pointing down into a tray, drawn at 32x32 and
16x16 as 32-bit images with an alpha channel and a matching AND mask.
"""
import struct
import sys

BLUE = (0x2E, 0x7D, 0xD8)
WHITE = (0xFF, 0xFF, 0xFF)


def pixel(size, x, y):
    """RGBA of one pixel, drawn in a 32-unit square scaled to size."""
    u = (x + 0.5) * 32 / size
    v = (y + 0.5) * 32 / size
    if (u - 16) ** 2 + (v - 16) ** 2 > 15 ** 2:
        return (0, 0, 0, 0)
    shaft = 13 <= u <= 19 and 6 <= v <= 15
    head = v >= 15 and v <= 22 and abs(u - 16) <= 22 - v
    tray = 23 <= v <= 25 and 8 <= u <= 24
    return (*(WHITE if shaft or head or tray else BLUE), 255)


def image(size):
    rows = [[pixel(size, x, y) for x in range(size)] for y in range(size)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (mask_row * 8 - 1 - x)
        mask += bits.to_bytes(mask_row, "big")
    return header + colour + mask


def main():
    images = [(32, image(32)), (16, image(16))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
