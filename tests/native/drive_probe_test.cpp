#include <functional>

#include "fixture.h"

using fake::World;

class DriveProbe : public WorldTest {};

// What the probe gives and which path it tries, for roots of every kind.
TEST_F(DriveProbe, Roots) {
  auto none = [](World&) {};
  struct {
    const char* root;
    std::function<void(World&)> setup;
    bool result;
    const char* path;  // nullptr: no file operation at all
  } cases[] = {
      {"D:\\", none, true, "D:\\\\TEMP.TMP"},
      {"D:", none, true, "D:\\TEMP.TMP"},
      {"", none, false, nullptr},
      {"   ", none, false, nullptr},
      {"\xA1\xA1", none, false, nullptr},
      {" \xA1\xA1 ", none, false, nullptr},
      {"E:\\", none, false, "E:\\\\TEMP.TMP"},
      {"D:\\", [](World& w) { w.remove_drive('D'); }, false, "D:\\\\TEMP.TMP"},
      {"D:\\", [](World& w) { w.drives['d'].read_only = true; }, false, "D:\\\\TEMP.TMP"},
      {"D:\\", [](World& w) { w.entry("D:\\")->read_only = true; }, false, "D:\\\\TEMP.TMP"},
      // A full disk still takes an empty file.
      {"D:\\", [](World& w) { w.drives['d'].full = true; }, true, "D:\\\\TEMP.TMP"},
      {"\\\\s", none, false, "\\\\s\\TEMP.TMP"},
      // Spaces stay in the path when the root holds more.
      {" D:", none, false, " D:\\TEMP.TMP"},
      // Relative to the installer's folder: a folder abc there.
      {"abc", [](World& w) { w.add_folder("C:\\Setup\\abc"); }, true, "abc\\TEMP.TMP"},
      // The lead byte takes the separator: a file in the installer's folder.
      {"ab\x81", none, true, "ab\x81\\TEMP.TMP"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.root);
    start_over();
    c.setup(w);
    EXPECT_EQ(probe_drive_writable(c.root), c.result);
    if (!c.path) {
      EXPECT_TRUE(w.calls.empty());
      continue;
    }
    EXPECT_EQ(w.calls_of("open_file").at(0).args[0], c.path);
    EXPECT_EQ(w.calls_of("file_exists").at(0).args[0], c.path);
    EXPECT_EQ(w.entry(c.path), nullptr) << "the probe file is left behind";
    EXPECT_TRUE(w.open_files.empty());
  }
}

TEST_F(DriveProbe, WritesThreeBytesAndDeletesItsFile) {
  EXPECT_TRUE(probe_drive_writable("D:\\"));
  EXPECT_EQ(w.call_names(), (std::vector<std::string>{"open_file", "write_bytes_to_file",
                                                      "close_file", "file_exists", "delete_file"}));
  auto write = w.calls_of("write_bytes_to_file")[0];
  EXPECT_NE(write.args[0], "0");
  EXPECT_EQ(write.args[0], w.calls_of("close_file")[0].args[0]);
  EXPECT_EQ(write.args[1], "\x02\x03\x04");
  EXPECT_EQ(w.calls_of("delete_file")[0].args[0], "D:\\\\TEMP.TMP");
}

// An entry of that name that is already there is found and left alone.
TEST_F(DriveProbe, ExistingEntryIsUntouched) {
  struct {
    const char* what;
    std::function<void(World&)> setup;
  } cases[] = {
      {"a file", [](World& w) { w.add_file("D:\\TEMP.TMP", "mine"); }},
      {"a read-only file on a read-only drive",
       [](World& w) {
         w.add_file("D:\\temp.tmp", "mine");
         w.entry("D:\\temp.tmp")->read_only = true;
         w.drives['d'].read_only = true;
       }},
      {"a folder",
       [](World& w) {
         w.add_folder("D:\\Temp.tmp");
         w.add_file("D:\\Temp.tmp\\inside", "mine");
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    c.setup(w);
    fake::Entry before = *w.entry("D:\\TEMP.TMP");
    EXPECT_TRUE(probe_drive_writable("D:\\"));
    ASSERT_NE(w.entry("D:\\TEMP.TMP"), nullptr);
    EXPECT_EQ(w.entry("D:\\TEMP.TMP")->bytes, before.bytes);
    EXPECT_EQ(w.entry("D:\\TEMP.TMP")->folder, before.folder);
    EXPECT_TRUE(w.calls_of("delete_file").empty());
    if (before.folder) {
      EXPECT_NE(w.entry("D:\\Temp.tmp\\inside"), nullptr);
    }
  }
}

// A failed create writes, closes and deletes nothing.
TEST_F(DriveProbe, FailedCreate) {
  w.drives['d'].read_only = true;
  EXPECT_FALSE(probe_drive_writable("D:\\"));
  EXPECT_EQ(w.calls_of("write_bytes_to_file")[0].args[0], "0");
  EXPECT_EQ(w.calls_of("close_file")[0].args[0], "0");
  EXPECT_TRUE(w.calls_of("delete_file").empty());
}

TEST_F(DriveProbe, TwoProbesInARow) {
  EXPECT_TRUE(probe_drive_writable("D:\\"));
  EXPECT_TRUE(probe_drive_writable("D:\\"));
  EXPECT_EQ(w.calls_of("delete_file").size(), 2u);
  EXPECT_EQ(w.entry("D:\\TEMP.TMP"), nullptr);
}

// Another program holds the new file open and keeps it from being deleted:
// the probe still gives true and leaves its file, which the next probe
// finds and leaves alone.
TEST_F(DriveProbe, OwnFileThatCannotBeDeleted) {
  w.deletes_fail = true;
  EXPECT_TRUE(probe_drive_writable("D:\\"));
  ASSERT_NE(w.entry("D:\\TEMP.TMP"), nullptr);
  EXPECT_EQ(w.entry("D:\\TEMP.TMP")->bytes, "\x02\x03\x04");
  w.deletes_fail = false;
  w.calls.clear();
  EXPECT_TRUE(probe_drive_writable("D:\\"));
  ASSERT_NE(w.entry("D:\\TEMP.TMP"), nullptr);
  EXPECT_EQ(w.entry("D:\\TEMP.TMP")->bytes, "\x02\x03\x04");
  EXPECT_TRUE(w.calls_of("delete_file").empty());
}
