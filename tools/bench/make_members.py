#!/usr/bin/env python3
"""Writes the three programs of a benchmark payload with the product's sizes,
made so that deflate packs them to about half: each 4 KiB block is half
random bytes and half a repeated phrase. Deterministic: the same seed, the
same files. make_members.py OUT_DIR"""
import os
import random
import sys

SIZES = {"Veltrane.exe": 2351104, "卸载.exe": 868352, "Tessaline.exe": 1585152}


def content(size, rng):
    phrase = b"Veltrane writes and keeps every chapter. "
    block = bytearray()
    out = bytearray()
    while len(out) < size:
        block = rng.randbytes(2048) + (phrase * 50)[:2048]
        out += block
    return bytes(out[:size])


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(4)
    for name, size in SIZES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(content(size, rng))


if __name__ == "__main__":
    main()
