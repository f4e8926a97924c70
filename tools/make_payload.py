#!/usr/bin/env python3
"""Makes the installer's payload: the archive of the five members and the two
documents, GBK with CR LF between lines and no line break after the last.

The archive is written by hand so that its form is exactly the installer's:
deflate, general-purpose flags 0 (no data descriptor, no UTF-8 flag), version
needed 2.0, GBK names at the root, no folder entries, no comment."""
import argparse
import os
import shutil
import struct
import zlib

DOS_TIME = (0 << 11) | (0 << 5) | 0            # 00:00:00
DOS_DATE = ((2026 - 1980) << 9) | (1 << 5) | 1  # 2026-01-01


def document(path):
    text = open(path, encoding="utf-8").read()
    lines = text.replace("\r\n", "\n").rstrip("\n").split("\n")
    return "\r\n".join(lines).encode("gbk")


def zip_archive(members):
    out, central = bytearray(), bytearray()
    for name, data in members:
        raw = name.encode("gbk")
        packer = zlib.compressobj(9, zlib.DEFLATED, -15)
        packed = packer.compress(data) + packer.flush()
        crc = zlib.crc32(data) & 0xFFFFFFFF
        offset = len(out)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, DOS_TIME, DOS_DATE,
                           crc, len(packed), len(data), len(raw), 0) + raw + packed
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8,
                               DOS_TIME, DOS_DATE, crc, len(packed), len(data),
                               len(raw), 0, 0, 0, 0, 0x20, offset) + raw
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(members), len(members),
                      len(central), len(out), 0)
    return bytes(out + central + end)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--docs", required=True, help="folder with license.txt and notes.txt")
    ap.add_argument("--members", help="folder with Veltrane.exe, Tessaline.exe, 卸载.exe")
    ap.add_argument("--standin", help="one program that stands in for all three")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    license_text = document(os.path.join(a.docs, "license.txt"))
    notes = document(os.path.join(a.docs, "notes.txt"))

    def program(name):
        path = a.standin if a.standin else os.path.join(a.members, name)
        return open(path, "rb").read()

    members = [
        ("Veltrane.exe", program("Veltrane.exe")),
        ("Veltrane4.0更新说明.txt", notes),
        ("Veltrane使用协议.txt", license_text),
        ("卸载.exe", program("卸载.exe")),
        ("Tessaline.exe", program("Tessaline.exe")),
    ]
    os.makedirs(a.out, exist_ok=True)
    for name, data in (("Veltrane.zip", zip_archive(members)),
                       ("license.gbk", license_text), ("notes.gbk", notes)):
        tmp = os.path.join(a.out, name + ".tmp")
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, os.path.join(a.out, name))
    # The members as packed, for tests that compare the installed files.
    members_dir = os.path.join(a.out, "members")
    shutil.rmtree(members_dir, ignore_errors=True)
    os.makedirs(members_dir)
    for name, data in members:
        with open(os.path.join(members_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
