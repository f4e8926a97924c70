/*
 * Runs the file functions on real drives and folders, and checks the results through the Win32 API
 * and the scratch helpers. One group follows a file by its number from open_file through
 * write_bytes_to_file to close_file, another writes whole files with write_file, and the rest
 * covers folders, lookups and deletion. The drives stand for conditions a scratch folder cannot
 * give, such as a full or read-only disk, and must be mapped before the tests start. Tests that
 * use a shared drive remove what they made there, because others use the same names.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "scratch.h"

namespace {

// Built on the string's own storage, so the string has to outlive the view. The size is passed
// along, and a NUL among the bytes does not end them.
ByteView view(const std::string& s) { return ByteView{s.data(), s.size()}; }
const std::string probe_bytes("\x02\x03\x04", 3);

// The file tests work on the drives that ctest maps (tools/wine-drives.sh).
// Without them every root would be "" and the files would land in the root
// of the current drive: the tests fail instead of running.
class OnTestDrives : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so nothing is written to a wrong
  // place.
  void SetUp() override {
    for (const char* role : {"writable", "missing", "read-only", "held", "full"}) {
      std::string root = test_drive(role);
      ASSERT_TRUE(root.size() == 3 && root[1] == ':')
          << "no " << role << " drive: run through ctest";
    }
  }
  std::string drive(const char* role) { return test_drive(role); }
};
class FileNumbers : public OnTestDrives {};
class FileWrites : public OnTestDrives {};

// An entry named TEMP.TMP, as it lies before and after a test.
struct Entry {
  DWORD attributes;
  std::string bytes;
  // Attributes are compared too: a file with the same content that lost its hidden or read-only
  // mark counts as changed.
  bool operator==(const Entry& o) const { return attributes == o.attributes && bytes == o.bytes; }
};
Entry entry_at(const std::string& path) {
  return {GetFileAttributesA(path.c_str()), read_file(path)};
}

// The root as the drive probe joins it: "M:\" + "\TEMP.TMP" names TEMP.TMP
// in the root of M:.
TEST_F(FileNumbers, MakeWriteCloseAndDeleteAProbeFile) {
  std::string root = drive("writable"), path = root + "\\TEMP.TMP";
  ASSERT_FALSE(exists(root + "TEMP.TMP"));
  // Zero means failure; any other value is the number that the later calls take.
  int n = open_file(path.c_str());
  ASSERT_NE(n, 0);
  EXPECT_TRUE(exists(root + "TEMP.TMP"));
  // open_file only creates: a name already in use is refused, even when the file is its own.
  EXPECT_EQ(open_file(path.c_str()), 0) << "a second create of the same name";
  // This handle shares reading and writing but not deletion. It stays open past close_file, so
  // that the first delete_file below meets a file in use.
  HANDLE other =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(other, INVALID_HANDLE_VALUE) << "others may read and write it meanwhile";
  EXPECT_EQ(write_bytes_to_file(n, view(probe_bytes)), 1);
  close_file(n);
  EXPECT_EQ(write_bytes_to_file(n, view(probe_bytes)), 0) << "a closed number is forgotten";
  EXPECT_TRUE(file_exists(path.c_str()));
  EXPECT_EQ(read_file(path), probe_bytes);
  // While another program holds it without sharing its deletion, it stays.
  EXPECT_FALSE(delete_file(path.c_str()));
  EXPECT_EQ(read_file(path), probe_bytes);
  // Has to come before the second delete_file, which succeeds only once no such handle is left.
  CloseHandle(other);
  EXPECT_TRUE(delete_file(path.c_str()));
  EXPECT_FALSE(exists(root + "TEMP.TMP"));
}

TEST_F(FileNumbers, NothingIsMadeOnAMissingOrReadOnlyDrive) {
  for (const char* role : {"missing", "read-only"}) {
    SCOPED_TRACE(role);
    std::string root = drive(role);
    Text path = (root + "\\TEMP.TMP").c_str();
    int n = open_file(path);
    EXPECT_EQ(n, 0);
    // The zero from a failed open may be passed on: the write reports 0 and the close does
    // nothing, so a caller can run through all the steps and judge by the results.
    EXPECT_EQ(write_bytes_to_file(n, view(probe_bytes)), 0);
    close_file(n);
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(create_directory((root + "VeltraneSorvik版").c_str()), 0);
    EXPECT_FALSE(folder_exists((root + "VeltraneSorvik版").c_str()));
    EXPECT_EQ(write_file((root + "Veltrane.zip").c_str(), view(probe_bytes)), 0);
    EXPECT_FALSE(file_exists((root + "Veltrane.zip").c_str()));
  }
}

// An entry already named TEMP.TMP is found and left exactly as it was.
TEST_F(FileNumbers, AnEntryAlreadyThereIsLeftAlone) {
  std::string writable = drive("writable"), held = drive("held");
  // The held drive cannot be written, so its TEMP.TMP is there beforehand and the test neither
  // makes nor removes it. On the writable drive each case makes its own entry.
  struct {
    std::string root;
    const char* what;
    DWORD attributes;  // 0: a folder
  } cases[] = {
      {writable, "a file with content", FILE_ATTRIBUTE_ARCHIVE},
      {writable, "a read-only file", FILE_ATTRIBUTE_READONLY},
      {writable, "a hidden file", FILE_ATTRIBUTE_HIDDEN},
      {writable, "a folder", 0},
      {held, "a file on a read-only drive", FILE_ATTRIBUTE_ARCHIVE},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = c.root + "\\TEMP.TMP";
    if (c.root == writable) {
      if (c.attributes) {
        ASSERT_TRUE(put_file(path, "kept as it was"));
        SetFileAttributesA(path.c_str(), c.attributes);
      } else {
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
      }
    }
    // Taken after the attributes are set, so it shows the entry just as open_file meets it.
    Entry before = entry_at(path);
    ASSERT_TRUE(before.attributes & (c.attributes ? c.attributes : FILE_ATTRIBUTE_DIRECTORY));
    int n = open_file(path.c_str());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(write_bytes_to_file(n, view(probe_bytes)), 0);
    close_file(n);
    // A folder counts as found too.
    EXPECT_TRUE(file_exists(path.c_str()));
    EXPECT_TRUE(entry_at(path) == before);
    // Frees the name for the next case, which makes a different kind of entry under it.
    if (c.root == writable) remove_tree(path);
  }
  EXPECT_EQ(read_file(held + "TEMP.TMP"), "held");
}

TEST_F(FileNumbers, AFailedWritePutsThePositionBack) {
  std::string path = drive("full") + "probe.bin";
  int n = open_file(path.c_str());
  ASSERT_NE(n, 0);
  EXPECT_EQ(write_bytes_to_file(n, view(probe_bytes)), 1);
  // 2 << 20 is 2 MiB, twice what the drive holds.
  std::string too_much(2 << 20, 'x');  // the drive holds 1 MiB
  EXPECT_EQ(write_bytes_to_file(n, view(too_much)), 0);
  EXPECT_EQ(write_bytes_to_file(n, view(probe_bytes)), 1);
  close_file(n);
  // The first write fills bytes 0 to 2. The failed one must return the position to 3, so that the
  // last fills 3 to 5. Only these six are compared, since the failed write may leave bytes behind
  // them.
  EXPECT_EQ(read_file(path).substr(0, 6), probe_bytes + probe_bytes);
  DeleteFileA(path.c_str());
}

TEST_F(FileNumbers, UnknownNumbersWriteNothingAndCloseNothing) {
  ScratchFolder folder;
  int a = open_file((folder / "a").c_str()), b = open_file((folder / "b").c_str());
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
  // Zero is the failure result and a + b + 1 is a number that neither file has. Closing these must
  // leave a and b open, which the write to a below shows.
  for (int unknown : {0, -1, a + b + 1, 1000}) {
    EXPECT_EQ(write_bytes_to_file(unknown, view(probe_bytes)), 0) << unknown;
    close_file(unknown);
  }
  EXPECT_EQ(write_bytes_to_file(a, view(probe_bytes)), 1);
  close_file(a);
  close_file(b);
  EXPECT_EQ(read_file(folder / "a"), probe_bytes);
}

TEST_F(FileWrites, ReplacesTheWholeFile) {
  ScratchFolder folder;
  // The 5000-byte file must shrink to the five bytes of "short", with no old tail left. Writing no
  // bytes is a success as well and leaves an empty file.
  struct {
    const char* name;
    std::string before;  // "" for no file
    std::string bytes;
  } cases[] = {
      {"new.bin", "", probe_bytes},
      {"Veltrane2.1安装许可协议.txt", "", "许可协议\r\n"},
      {"longer.txt", std::string(5000, 'o'), "short"},
      {"emptied.txt", "old content", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder / c.name;
    if (!c.before.empty()) {
      ASSERT_TRUE(put_file(path, c.before));
    }
    EXPECT_EQ(write_file(path.c_str(), view(c.bytes)), 1);
    // An unreadable file could pass for an empty one by its content alone; ok tells the two apart.
    bool ok;
    EXPECT_EQ(read_file(path, &ok), c.bytes);
    EXPECT_TRUE(ok);
  }
}

// A read-only attribute stops nobody under Wine as root; a read-only drive does.
TEST_F(FileWrites, FailsWithoutTouchingWhatIsThere) {
  ScratchFolder folder;
  std::string held = folder / "held.txt", on_read_only = drive("held") + "TEMP.TMP";
  ASSERT_TRUE(put_file(held, "held"));
  // Sharing only reading keeps write_file out while read_file can still look. The old content must
  // survive, so the file may not be emptied before the open has succeeded.
  HANDLE holder =
      CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  for (const std::string& path : {held, on_read_only}) {
    EXPECT_EQ(write_file(path.c_str(), view(probe_bytes)), 0) << path;
    EXPECT_EQ(read_file(path), "held") << path;
  }
  CloseHandle(holder);
  // An empty path, a parent folder that does not exist and a path that is itself a folder.
  for (const std::string& path : {std::string(), folder / "missing\\file.txt", folder.path()})
    EXPECT_EQ(write_file(path.c_str(), view(probe_bytes)), 0) << path;
}

TEST_F(FileWrites, FailsOnAFullDisk) {
  std::string path = drive("full") + "Veltrane.zip";
  std::string too_much(2 << 20, 'x');
  EXPECT_EQ(write_file(path.c_str(), view(too_much)), 0);
  // Clears away whatever the failed write left, so that the small file has room. The result is not
  // checked, as there may be nothing to delete.
  DeleteFileA(path.c_str());
  EXPECT_EQ(write_file(path.c_str(), view(probe_bytes)), 1) << "the disk takes a small file";
  DeleteFileA(path.c_str());
}

// create_directory gives 0 for a folder that already exists as well as for a missing parent. Its
// result alone does not tell whether the folder is there; folder_exists does, and it says no to a
// plain file and to an empty path.
TEST(Folders, OnlyTheLastComponentIsCreated) {
  ScratchFolder folder;
  std::string made = folder / "VeltraneSorvik版";
  EXPECT_FALSE(folder_exists(made.c_str()));
  EXPECT_EQ(create_directory(made.c_str()), 1);
  EXPECT_TRUE(folder_exists(made.c_str()));
  EXPECT_EQ(create_directory(made.c_str()), 0) << "it exists";
  EXPECT_EQ(create_directory((folder / "missing\\child").c_str()), 0);
  EXPECT_FALSE(folder_exists((folder / "missing").c_str()));
  ASSERT_TRUE(put_file(folder / "file", "x"));
  EXPECT_FALSE(folder_exists((folder / "file").c_str()));
  EXPECT_FALSE(folder_exists(""));
}

TEST(Entries, AreFoundAndDeleted) {
  ScratchFolder folder;
  std::string file = folder / "卸载.exe", sub = folder / "sub";
  ASSERT_TRUE(put_file(file, "x"));
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_TRUE(file_exists(file.c_str()));
  // A doubled backslash, as left by joining a folder that already ends in one, still finds the
  // file.
  EXPECT_TRUE(file_exists((folder.path() + "\\\\卸载.exe").c_str()));
  // file_exists is true for folders as well, yet delete_file refuses them, so a found name is not
  // always one that can be deleted.
  EXPECT_TRUE(file_exists(sub.c_str()));
  EXPECT_FALSE(file_exists((folder / "missing").c_str()));
  EXPECT_FALSE(delete_file(sub.c_str()));
  EXPECT_TRUE(folder_exists(sub.c_str()));
  EXPECT_FALSE(delete_file((folder / "missing").c_str()));
  EXPECT_TRUE(delete_file(file.c_str()));
  EXPECT_FALSE(file_exists(file.c_str()));
}

}  // namespace
