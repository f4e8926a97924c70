#include <gtest/gtest.h>

#include "platform/zip.h"

// 乗 is 81 5C in GBK: its second byte is a backslash to a byte-wise search.
TEST(ZipEntryName, StaysUnderTheFolderOrIsRefused) {
  struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"Veltrane.exe", true},
      {"卸载.exe", true},
      {"Veltrane4.0更新说明.txt", true},
      {"sub/file.txt", true},
      {"sub\\file.txt", true},
      {"..file", true},
      {"file..", true},
      {"a/.../b", true},
      {"./file", true},
      {"乗..", true},  // 81 5C 2E 2E: one character and two dots, no ".." component
      {"乗..\\x", true},
      {"", false},
      {"..", false},
      {"../evil.txt", false},
      {"..\\evil.txt", false},
      {"sub/../../evil.txt", false},
      {"sub\\..", false},
      {"a/..\\b", false},
      {"\\evil.txt", false},
      {"/evil.txt", false},
      {"\\\\server\\share\\evil.txt", false},
      {"//server/share/evil.txt", false},
      {"\\\\?\\C:\\evil.txt", false},
      {"C:evil.txt", false},
      {"C:\\evil.txt", false},
      {"file.txt:stream", false},
      {"\x81/../evil.txt", false},  // 81 2F is no pair: the slash separates
      {"乗\\..\\evil.txt", false},
  };
  for (auto& c : cases) EXPECT_EQ(zip_entry_name_is_safe(c.name), c.safe) << c.name;
}
