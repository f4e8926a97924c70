#!/usr/bin/env python3
"""The payload as the installer needs it: payload_test.py PAYLOAD_OUT DOCS_DIR

PAYLOAD_OUT holds the built Veltrane.zip, license.gbk, notes.gbk and the
members as packed; DOCS_DIR the documents' sources."""
import os
import struct
import sys
import unittest
import zlib

OUT, DOCS = sys.argv[1], sys.argv[2]
NAMES = ["Veltrane.exe", "Veltrane4.0更新说明.txt", "Veltrane使用协议.txt", "卸载.exe",
         "Tessaline.exe"]


def read(*path):
    with open(os.path.join(*path), "rb") as f:
        return f.read()


class Archive(unittest.TestCase):
    def setUp(self):
        self.zip = read(OUT, "Veltrane.zip")

    def entries(self):
        end = len(self.zip) - 22
        (sig, disk, cd_disk, here, total, cd_size, cd_offset,
         comment) = struct.unpack_from("<IHHHHIIH", self.zip, end)
        self.assertEqual(sig, 0x06054B50, "the end record ends the archive")
        self.assertEqual((disk, cd_disk, comment), (0, 0, 0))
        self.assertEqual(here, total)
        self.assertEqual(cd_offset + cd_size, end, "the central directory comes last")
        at, entries = cd_offset, []
        for _ in range(total):
            f = struct.unpack_from("<IHHHHHHIIIHHHHHII", self.zip, at)
            name = self.zip[at + 46:at + 46 + f[10]]
            entries.append((f, name))
            at += 46 + f[10] + f[11] + f[12]
        self.assertEqual(at, end)
        return entries, cd_offset

    def test_five_deflated_members_with_gbk_names_at_the_root(self):
        entries, cd_offset = self.entries()
        self.assertEqual([name.decode("gbk") for _, name in entries], NAMES)
        data_end = 0
        for f, name in entries:
            sig, _, needed, flags, method, _, _, crc, packed, size, _, extra, comment = f[:13]
            offset = f[16]
            self.assertEqual((sig, needed, flags, method, extra, comment),
                             (0x02014B50, 20, 0, 8, 0, 0), name)
            self.assertNotRegex(name.decode("gbk"), r"[/\\]", "no folders")
            local = struct.unpack_from("<IHHHHHIIIHH", self.zip, offset)
            self.assertEqual(local[:4], (0x04034B50, 20, 0, 8), name)
            self.assertEqual(local[6:9], (crc, packed, size), name)
            self.assertEqual(self.zip[offset + 30:offset + 30 + local[9]], name)
            start = offset + 30 + local[9] + local[10]
            data = zlib.decompress(self.zip[start:start + packed], -15)
            self.assertEqual(data, read(OUT, "members", name.decode("gbk")), name)
            self.assertEqual(zlib.crc32(data), crc, name)
            data_end = start + packed
        self.assertEqual(data_end, cd_offset, "the central directory follows the last entry")

    def test_the_licence_member_is_the_shown_licence(self):
        self.assertEqual(read(OUT, "members", "Veltrane使用协议.txt"), read(OUT, "license.gbk"))


class Documents(unittest.TestCase):
    def test_gbk_with_cr_lf_and_no_final_line_break(self):
        for source, built in (("license.txt", "license.gbk"), ("notes.txt", "notes.gbk")):
            with self.subTest(built):
                data = read(OUT, built)
                text = data.decode("gbk")
                self.assertNotIn(b"\0", data)
                self.assertFalse(text.startswith("\ufeff"))
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
                self.assertEqual(data.count(b"\r"), data.count(b"\r\n"))
                self.assertFalse(data.endswith(b"\n"))
                lines = read(DOCS, source).decode("utf-8").rstrip("\n").split("\n")
                self.assertEqual(text.split("\r\n"), lines)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
