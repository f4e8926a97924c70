#!/usr/bin/env python3
"""Writes the application icon: make_icon.py OUT.ico

A blue disc with a white arrow pointing down into a tray, drawn at 32x32 and
16x16 as 16-colour images with an AND mask for the transparent corners; it
has only the two colours, so a deeper image would only make the exe larger.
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


PALETTE = [(0, 0, 0), BLUE, WHITE] + [(0, 0, 0)] * 13


def image(size):
    rows = [[pixel(size, x, y) for x in range(size)] for y in range(size)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    colour = b""
    for row in reversed(rows):
        index = [PALETTE.index(p[:3]) if p[3] else 0 for p in row]
        line = bytes(index[x] << 4 | index[x + 1] for x in range(0, size, 2))
        colour += line + bytes(-len(line) % 4)
    mask_row = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (mask_row * 8 - 1 - x)
        mask += bits.to_bytes(mask_row, "big")
    return header + palette + colour + mask


def main():
    images = [(32, image(32)), (16, image(16))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
