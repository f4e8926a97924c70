/*
 * Checks the registry values that describe the program to Windows for its removal. Most tests
 * click the install button and compare the recorded writes, or the values left in the fake
 * registry; the last calls write_uninstall_entry directly. Together they fix the order of the
 * values, their place before any file is written, and that a refused write does not stop the run.
 */
#include <algorithm>

#include "fixture.h"

static const std::string key =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VeltraneSorvik版";
static const std::string web = PRODUCT_WEB_ADDRESS;

class UninstallEntry : public TickedWindowTest {
 protected:
  // Gives path and text of each write in call order, and checks on the way that all go to the same
  // root.
  std::vector<std::pair<std::string, std::string>> writes() {
    std::vector<std::pair<std::string, std::string>> r;
    for (auto& c : w.calls_of("write_registry_value")) {
      EXPECT_EQ(c.args[0], "4");
      r.push_back({c.args[1], c.args[2]});
    }
    return r;
  }
};

// The seven values an installation writes, in order, for folders of each form.
TEST_F(UninstallEntry, ValuesOfAnInstallation) {
  const char* folders[] = {"D:\\VeltraneSorvik版", "D:\\Soft\\", "D:\\My Soft"};
  for (std::string folder : folders) {
    SCOPED_TRACE(folder);
    start_over();
    w.units[编辑框_本地目录].text = folder;
    click(按钮_安装);
    std::vector<std::pair<std::string, std::string>> expected = {
        {key + "\\softURL", folder},
        {key + "\\DisplayIcon", folder + "\\Veltrane.exe"},
        {key + "\\DisplayName", "VeltraneSorvik版3.0"},
        {key + "\\DisplayVersion", "3.0"},
        {key + "\\Publisher", "Veltrane官网（" + web + "）"},
        {key + "\\UninstallString", "\"" + folder + "\\卸载.exe\""},
        {key + "\\URLInfoAbout", web},
    };
    EXPECT_EQ(writes(), expected);
    for (auto& e : expected) {
      const fake::RegistryValue* v = w.registry_value(e.first);
      ASSERT_NE(v, nullptr) << e.first;
      EXPECT_EQ(v->type, fake::reg_sz);
      // The stored data includes the ending NUL, which the recorded argument does not show.
      EXPECT_EQ(v->data, e.second + std::string(1, '\0'));
    }
  }
}

// The entry goes in before any file, and stays when the archive is not written.
TEST_F(UninstallEntry, WrittenBeforeAnyFile) {
  w.drives['d'].full = true;
  click(按钮_安装);
  auto names = w.call_names();
  auto first_write = std::find(names.begin(), names.end(), "write_registry_value");
  EXPECT_LT(first_write, std::find(names.begin(), names.end(), "write_file"));
  EXPECT_NE(w.registry_value(key + "\\softURL"), nullptr);
}

TEST_F(UninstallEntry, EarlierEntryIsReplacedValueByValue) {
  w.set_registry(key + "\\softURL", fake::reg_dword, "\x01\0\0\0");
  // A value that the installation does not write must survive, so the key may not be deleted and
  // made anew.
  w.set_registry(key + "\\InstallDate", fake::reg_sz, std::string("20200101\0", 9));
  click(按钮_安装);
  EXPECT_EQ(w.registry_value(key + "\\softURL")->type, fake::reg_sz);
  EXPECT_EQ(w.registry_value(key + "\\softURL")->data, std::string("D:\\VeltraneSorvik版\0", 20));
  EXPECT_NE(w.registry_value(key + "\\InstallDate"), nullptr);
}

// Nothing is reported when the key cannot be written; the run goes on.
TEST_F(UninstallEntry, RefusedWritesAreNotExamined) {
  w.registry_refuses_writes = true;
  click(按钮_安装);
  // All seven are still tried after the first refusal.
  EXPECT_EQ(writes().size(), 7u);
  EXPECT_EQ(w.boxes.at(0).text, "安装成功！");
}

TEST_F(UninstallEntry, EmptyTextsAreWrittenAsEmptyStrings) {
  // With an empty key name the path has two backslashes in a row. The function adds the quotes
  // itself, so an empty uninstall path becomes a pair of quotes.
  write_uninstall_entry("", "", "", "", "", "", "");
  std::string k = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  auto values = writes();
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[0].first, k + "\\softURL");
  EXPECT_EQ(values[5].second, "\"\"");
  for (auto& v : values) {
    if (v.first != k + "\\UninstallString") {
      EXPECT_EQ(v.second, "") << v.first;
    }
  }
}
