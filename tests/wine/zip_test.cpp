/*
 * Checks zip_extract against two sources: the archive embedded in the installer and small archives
 * that stored_archive builds byte by byte. Each case writes an archive to a scratch folder,
 * extracts it with record as the progress callback, then compares the result code, the percentages
 * gathered in the shared events, and the files on disk. Because events is global and record only
 * appends, it must be cleared before each extraction.
 */
#include "platform/zip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "installer/payload/payload.h"
#include "platform/files.h"
#include "scratch.h"

namespace {

// Veltrane.exe must stay first: the damage test corrupts that entry and checks only the names
// after it.
const char* const members[] = {"Veltrane.exe", "Veltrane4.0更新说明.txt", "Veltrane使用协议.txt",
                               "卸载.exe", "Tessaline.exe"};

std::vector<int> events;
void record(int percent) { events.push_back(percent); }

class Unpacking : public testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  ScratchFolder scratch_;
};

enum Damage { whole, wrong_crc, one_byte_short };

struct Entry {
  std::string name, data;
  Damage damage;
};

void put16(std::string& s, unsigned v) {
  s += (char)(v & 0xFF);
  s += (char)(v >> 8 & 0xFF);
}
// Low half first, as zip is little-endian: 0x04034B50 becomes the bytes 50 4B 03 04.
void put32(std::string& s, unsigned long v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16 & 0xFFFF);
}

// An archive of stored entries. A short one holds a byte less than its size.
std::string stored_archive(const std::vector<Entry>& entries) {
  std::string out, central;
  for (const Entry& e : entries) {
    // The XOR flips the lowest bit of the checksum for wrong_crc and leaves it alone otherwise.
    unsigned long crc =
        crc32(0, (const Bytef*)e.data.data(), e.data.size()) ^ (e.damage == wrong_crc);
    // For "second" with one_byte_short, packed is 6 and size is 7, so the data runs out before the
    // promised size.
    unsigned long packed = e.data.size(), size = packed + (e.damage == one_byte_short);
    // Taken before the local header is written, because the central record must point at that
    // header's first byte.
    unsigned long offset = out.size();
    put32(out, 0x04034B50);
    for (unsigned v : {20, 0, 0, 0, 0}) put16(out, v);
    for (unsigned long v : {crc, packed, size}) put32(out, v);
    put16(out, e.name.size());
    put16(out, 0);
    out += e.name + e.data;
    put32(central, 0x02014B50);
    for (unsigned v : {20, 20, 0, 0, 0, 0}) put16(central, v);
    for (unsigned long v : {crc, packed, size}) put32(central, v);
    for (unsigned v : {(unsigned)e.name.size(), 0u, 0u, 0u, 0u}) put16(central, v);
    put32(central, 0);
    put32(central, offset);
    central += e.name;
  }
  std::string end;
  put32(end, 0x06054B50);
  for (unsigned v : {0u, 0u, (unsigned)entries.size(), (unsigned)entries.size()}) put16(end, v);
  put32(end, central.size());
  // The central directory follows the entries directly, so its offset is the length of out.
  put32(end, out.size());
  put16(end, 0);
  return out + central + end;
}

std::string embedded() {
  // The length is passed explicitly because archive bytes can include zeros, which would end a C
  // string.
  return std::string((const char*)embedded_archive, embedded_archive_end - embedded_archive);
}

TEST_F(Unpacking, TheEmbeddedArchiveGivesItsMembers) {
  std::string packed = host_path(PAYLOAD_OUT "/members/");
  // A picked folder ends in a backslash; an older file is replaced whole.
  for (const char* suffix : {"", "\\"}) {
    SCOPED_TRACE(suffix);
    ScratchFolder target(scratch_.path());
    ASSERT_TRUE(put_file(target / "Veltrane.exe", std::string(100000, 'o')));
    std::string archive = target.path() + suffix + "\\Veltrane.zip";
    ByteView whole = {embedded_archive, (size_t)(embedded_archive_end - embedded_archive)};
    ASSERT_EQ(write_file(archive.c_str(), whole), 1);
    events.clear();
    EXPECT_EQ(zip_extract(archive.c_str(), (target.path() + suffix).c_str(), record), 1);
    // Five entries give steps of 100 / 5, and the closing 100 comes on top of them.
    EXPECT_EQ(events, (std::vector<int>{0, 20, 40, 60, 80, 100}));
    for (const char* name : members) {
      bool ok;
      EXPECT_EQ(read_file(target / name, &ok), read_file(packed + name)) << name;
      EXPECT_TRUE(ok) << name;
    }
    EXPECT_EQ(read_file(archive), embedded());
    EXPECT_TRUE(delete_file(archive.c_str())) << "the archive is not held open";
  }
}

TEST_F(Unpacking, ADamagedOrMissingArchiveFails) {
  std::string whole = embedded(), corrupted = whole;
  // The 42 is the 30-byte local header plus the 12 bytes of the name. XOR with a nonzero value
  // changes every byte it touches.
  for (int i = 0; i < 16; i++) corrupted[42 + 3000 + i] ^= 0x55;  // inside Veltrane.exe's data
  struct {
    const char* what;
    std::string bytes;  // none: no archive file at all
    int result;
    // A lone 0 is expected when the archive cannot be opened, a lone 100 when its first entry
    // fails.
    std::vector<int> events;
  } cases[] = {
      {"missing", "", -1, {0}},
      {"empty", std::string(), 0, {0}},
      {"truncated", whole.substr(0, whole.size() / 2), 0, {0}},
      {"corrupted", corrupted, 0, {100}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder target(scratch_.path());
    std::string archive = target / "Veltrane.zip";
    if (std::string(c.what) != "missing") {
      ASSERT_TRUE(put_file(archive, c.bytes));
    }
    events.clear();
    EXPECT_EQ(zip_extract(archive.c_str(), target.path().c_str(), record), c.result);
    EXPECT_EQ(events, c.events);
    // Starts at 1 because the corrupted first member may leave a partial file behind, which is not
    // checked.
    for (int i = 1; i < 5; i++) EXPECT_FALSE(exists(target / members[i])) << members[i];
    if (c.result == 0) {
      EXPECT_TRUE(delete_file(archive.c_str())) << "the archive is not held open";
    }
  }
}

TEST_F(Unpacking, ProgressCountsTheEntriesAndAFailureEndsIt) {
  struct {
    const char* what;
    // In GBK the second byte of 乗 is 5C, the backslash, so that name must not be split into a
    // folder and a file.
    std::vector<Entry> entries;
    int result;
    // The numbers fit a report after each written entry of 100 * index / count, rounded down, then
    // 100 at the end. With three entries that is 0, 33, 66, 100; if the second fails, its 33 is
    // missing.
    std::vector<int> events;
    size_t failing;  // the entry that fails; the ones before it are written
  } cases[] = {
      {"three entries",
       {{"a.txt", "first", whole}, {"卸载.exe", "", whole}, {"乗.txt", "81 5C", whole}},
       1,
       {0, 33, 66, 100},
       3},
      {"a wrong CRC",
       {{"a.txt", "first", whole}, {"b.txt", "second", wrong_crc}, {"c.txt", "", whole}},
       0,
       {0, 100},
       1},
      {"an entry that ends early",
       {{"a.txt", "first", whole}, {"b.txt", "second", one_byte_short}, {"c.txt", "", whole}},
       0,
       {0, 100},
       1},
      {"an entry in a folder the archive does not make",
       {{"a.txt", "first", whole}, {"sub/b.txt", "second", whole}, {"c.txt", "", whole}},
       0,
       {0, 100},
       1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder target(scratch_.path());
    std::string archive = scratch_ / "test.zip";
    ASSERT_TRUE(put_file(archive, stored_archive(c.entries)));
    events.clear();
    EXPECT_EQ(zip_extract(archive.c_str(), target.path().c_str(), record), c.result);
    EXPECT_EQ(events, c.events);
    // The failing entry itself matches neither branch, so a partly written file is accepted. With
    // failing at 1, a.txt must be complete and c.txt absent.
    for (size_t i = 0; i < c.entries.size(); i++) {
      std::string path = target / c.entries[i].name;
      if (i < c.failing) {
        EXPECT_EQ(read_file(path), c.entries[i].data) << path;
      } else if (i > c.failing) {
        EXPECT_FALSE(exists(path)) << path;
      }
    }
  }
}

TEST_F(Unpacking, AnEntryThatWouldLeaveTheFolderFailsAndWritesNothingThere) {
  ScratchFolder outside(scratch_.path());
  std::string evil = outside / "evil.txt";
  // The target lies inside outside, so each relative name resolves to evil.txt one level above the
  // target; the last name is that file's full path.
  for (std::string name : {std::string("../evil.txt"), std::string("..\\evil.txt"),
                           std::string("sub\\..\\..\\evil.txt"), evil}) {
    SCOPED_TRACE(name);
    ScratchFolder target(outside.path());
    std::string archive = scratch_ / "climbing.zip";
    ASSERT_TRUE(put_file(
        archive, stored_archive(
                     {{"a.txt", "first", whole}, {name, "outside", whole}, {"c.txt", "", whole}})));
    events.clear();
    EXPECT_EQ(zip_extract(archive.c_str(), target.path().c_str(), record), 0);
    // The 0 shows that a.txt was extracted before the bad name ended the run.
    EXPECT_EQ(events, (std::vector<int>{0, 100}));
    EXPECT_FALSE(exists(evil));
    EXPECT_FALSE(exists(target / "c.txt"));
  }
}

}  // namespace
