/*
 * Checks registry text writes and reads against what Windows itself stores. raw_value and
 * set_raw_value use the Windows API directly, so a value written by write_registry_value is
 * inspected as type and bytes, and read_registry_text is given values of types and shapes the
 * writer would not produce. The functions under test take a single path, the key and the value
 * name joined by a backslash, while the raw helpers take the two apart. The fixture deletes the
 * test key before and after each test, so every test starts without it.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// The tests write under their own key of HKEY_LOCAL_MACHINE and remove it.
const std::string test_key = "SOFTWARE\\VeltraneTests";

// The data is kept exactly as stored, with its terminating NUL if it has one, so a test can tell
// whether a terminator was written.
struct RawValue {
  bool found;
  DWORD type;
  std::string data;
};

// The first query gets the type and size, the second the bytes. A missing key or value leaves
// found false and the data empty.
RawValue raw_value(const std::string& key, const std::string& name) {
  RawValue v = {false, 0, std::string()};
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return v;
  DWORD size = 0;
  if (RegQueryValueExA(k, name.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
    v.data.resize(size);
    v.found = RegQueryValueExA(k, name.c_str(), nullptr, &v.type, (BYTE*)&v.data[0], &size) ==
              ERROR_SUCCESS;
    v.data.resize(size);
  }
  RegCloseKey(k);
  return v;
}

// Exactly data.size() bytes are stored and no terminator is added. Callers that want one count it
// in, as std::string("kept", 5) does.
void set_raw_value(const std::string& key, const std::string& name, DWORD type,
                   const std::string& data) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, key.c_str(), &k), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(k, name.c_str(), 0, type, (const BYTE*)data.data(), (DWORD)data.size()),
            ERROR_SUCCESS);
  RegCloseKey(k);
}

class Registry : public testing::Test {
 protected:
  // Deleting beforehand clears what an interrupted run may have left. The result is ignored, since
  // the key is normally absent.
  void SetUp() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, test_key.c_str()); }
  void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, test_key.c_str()); }
};

TEST_F(Registry, ValuesAreWrittenAsStringsWithTheirExactBytes) {
  // The key and the one above it do not exist yet.
  std::string key = test_key + "\\Uninstall\\VeltraneSorvik版";
  struct {
    const char* name;
    std::string value;
  } cases[] = {
      {"softURL", "D:\\VeltraneSorvik版"},
      {"DisplayIcon", "D:\\VeltraneSorvik版\\\\Veltrane.exe"},
      {"Publisher", "Veltrane官网（http://www.veltrane.com）"},
      {"UninstallString", "\"D:\\Program Files\\VeltraneSorvik版\\卸载.exe\""},
      {"DisplayVersion", ""},
      {"URLInfoAbout", std::string(100000, 'a') + "版"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Text path = (key + "\\" + c.name).c_str();
    EXPECT_EQ(write_registry_value(registry_local_machine, path, c.value.c_str()), 1);
    RawValue v = raw_value(key, c.name);
    EXPECT_TRUE(v.found);
    EXPECT_EQ(v.type, (DWORD)REG_SZ);
    // The terminator is part of the stored data: the empty DisplayVersion is one NUL byte, and the
    // longest value is 100000 + 2 + 1 = 100003 bytes.
    EXPECT_EQ(v.data, c.value + '\0');
    EXPECT_EQ(read_registry_text(registry_local_machine, path).c_str(), c.value);
  }
}

TEST_F(Registry, AWriteReplacesAValueOfAnyTypeAndKeepsTheOthers) {
  std::string key = test_key + "\\Entry";
  // The length is given because the bytes contain NULs; without it the string would end after its
  // first byte.
  set_raw_value(key, "softURL", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
  set_raw_value(key, "Other", REG_SZ, std::string("kept", 5));
  EXPECT_EQ(write_registry_value(registry_local_machine, (key + "\\softURL").c_str(), "E:\\新"), 1);
  RawValue v = raw_value(key, "softURL");
  EXPECT_EQ(v.type, (DWORD)REG_SZ);
  EXPECT_EQ(v.data, std::string("E:\\新") + '\0');
  EXPECT_EQ(raw_value(key, "Other").data, std::string("kept", 5));
}

TEST_F(Registry, TextsAreReadUpToTheirFirstNul) {
  std::string key = test_key + "\\Read";
  // The 12 bytes are five for the path, a NUL, five for "after" and a last NUL. Reading has to
  // stop after the first five.
  set_raw_value(key, "nul", REG_SZ, std::string("D:\\前\0after\0", 12));
  set_raw_value(key, "unterminated", REG_SZ, "D:\\无尾");
  set_raw_value(key, "empty", REG_SZ, std::string());
  set_raw_value(key, "spaces", REG_SZ, std::string("   \0", 4));
  struct {
    const char* name;
    const char* text;
  } cases[] = {{"nul", "D:\\前"}, {"unterminated", "D:\\无尾"}, {"empty", ""}, {"spaces", "   "}};
  // A default is passed so that it would show up: the empty value exists, so it must read as ""
  // and not as the default.
  for (auto& c : cases)
    EXPECT_STREQ(
        read_registry_text(registry_local_machine, (key + "\\" + c.name).c_str(), "默认").c_str(),
        c.text)
        << c.name;
}

TEST_F(Registry, ExpandableTextsAreExpanded) {
  std::string key = test_key + "\\Read";
  ASSERT_TRUE(SetEnvironmentVariableA("VELTRANE_TEST_FOLDER", "C:\\Program Files\\写作软件"));
  // The 28 bytes are 22 for the variable between its percent signs, one backslash, four for the
  // two Chinese characters and the NUL.
  set_raw_value(key, "softURL", REG_EXPAND_SZ, std::string("%VELTRANE_TEST_FOLDER%\\版本\0", 28));
  EXPECT_STREQ(read_registry_text(registry_local_machine, (key + "\\softURL").c_str()).c_str(),
               "C:\\Program Files\\写作软件\\版本");
}

TEST_F(Registry, AnythingElseGivesTheDefault) {
  std::string key = test_key + "\\Read";
  set_raw_value(key, "dword", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
  set_raw_value(key, "binary", REG_BINARY, "D:\\x");
  set_raw_value(key, "multi", REG_MULTI_SZ, std::string("D:\\x\0\0", 6));
  set_raw_value(key, "text", REG_SZ, std::string("D:\\x\0", 5));
  // The cases are three types that are not single texts, a missing value, a missing key, a path
  // without a separator and an unknown root. The last names a value that does exist under
  // HKEY_LOCAL_MACHINE, so only its root can make it fail.
  struct {
    // The root is an int so that a number outside the enumeration can be listed; it is cast at the
    // call.
    int root;
    std::string path;
  } cases[] = {
      {registry_local_machine, key + "\\dword"},
      {registry_local_machine, key + "\\binary"},
      {registry_local_machine, key + "\\multi"},
      {registry_local_machine, key + "\\missing"},
      {registry_local_machine, test_key + "\\Missing\\text"},
      {registry_local_machine, "text"},
      {1, key + "\\text"},
  };
  for (auto& c : cases) {
    EXPECT_STREQ(read_registry_text((RegistryRoot)c.root, c.path.c_str(), "D:\\默认").c_str(),
                 "D:\\默认")
        << c.path;
    // When the default is left out, the same failures give "".
    EXPECT_STREQ(read_registry_text((RegistryRoot)c.root, c.path.c_str()).c_str(), "") << c.path;
  }
  EXPECT_EQ(write_registry_value((RegistryRoot)1, (key + "\\other").c_str(), "x"), 0);
  EXPECT_FALSE(raw_value(key, "other").found);
}

// 乗 is 81 5C in GBK: its second byte is no separator.
TEST_F(Registry, APathIsSplitAtItsLastRealSeparator) {
  std::string key = test_key + "\\乗";
  // The last byte of this path is 5C, the second half of 乗. A split at the last 5C byte would
  // leave an empty value name; the right one leaves a key ending in 乗 and the name 名乗.
  Text path = (key + "\\名乗").c_str();
  EXPECT_EQ(write_registry_value(registry_local_machine, path, "D:\\乗"), 1);
  RawValue v = raw_value(key, "名乗");
  EXPECT_TRUE(v.found);
  EXPECT_EQ(v.data, std::string("D:\\乗", 5) + '\0');
  EXPECT_STREQ(read_registry_text(registry_local_machine, path).c_str(), "D:\\乗");
}

}  // namespace
