// The process snapshot, with copies of the stand-in program running under
// chosen names.
#include "platform/processes.h"

#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Each name in a folder of its own: file names differ only in case here.
const char* const names[] = {"Veltrane.exe", "VELTRANE.EXE", "卸载.exe", "乗表.exe"};

// A snapshot that cannot be taken gives an empty list. The length of a name is bounded by its
// array, so a name that fills it without a NUL is still read within bounds.
std::vector<std::string> snapshot_names() {
  std::vector<std::string> found;
  void* snapshot = process_snapshot();
  if (!snapshot) return found;
  ProcessEntry entry;
  for (bool ok = process_first(snapshot, &entry); ok; ok = process_next(snapshot, &entry))
    found.push_back(std::string(entry.exe_file, strnlen(entry.exe_file, sizeof entry.exe_file)));
  process_snapshot_close(snapshot);
  return found;
}

// The comparison is by exact bytes, so names that differ only in case are different here.
bool lists(const std::vector<std::string>& found, const char* name) {
  for (const std::string& f : found)
    if (f == name) return true;
  return false;
}

class RunningStandIns : public testing::Test {
 protected:
  // Copy i runs from root_\i under names[i], such as root_\1\VELTRANE.EXE. When a step fails,
  // TearDown still runs and ends the processes started so far.
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "veltrane-processes-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    for (size_t i = 0; i < sizeof names / sizeof *names; i++) {
      std::string folder = root_ + "\\" + std::to_string(i);
      std::string exe = folder + "\\" + names[i];
      ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
      ASSERT_TRUE(CopyFileA(STANDIN_EXE, exe.c_str(), TRUE)) << exe;
      STARTUPINFOA si = {};
      si.cb = sizeof si;
      PROCESS_INFORMATION pi = {};
      // The quotes keep a path with spaces together as one argument, and CreateProcessA takes the
      // command line as a writable buffer.
      std::string command = "\"" + exe + "\"";
      ASSERT_TRUE(CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.c_str(), &si, &pi))
          << exe;
      // Only the process handle is kept, for TearDown to end the program and wait for it.
      CloseHandle(pi.hThread);
      running_.push_back(pi.hProcess);
    }
  }

  void TearDown() override {
    for (HANDLE process : running_) {
      // TerminateProcess does not wait for the end, and the file of a running program cannot be
      // deleted, so the wait has to come before the deletions below.
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
    for (size_t i = 0; i < sizeof names / sizeof *names; i++) {
      std::string folder = root_ + "\\" + std::to_string(i);
      DeleteFileA((folder + "\\" + names[i]).c_str());
      RemoveDirectoryA(folder.c_str());
    }
    // RemoveDirectoryA removes only empty folders, so the root goes last.
    RemoveDirectoryA(root_.c_str());
  }

  std::string root_;
  std::vector<HANDLE> running_;
};

TEST_F(RunningStandIns, AreListedUnderTheirExactNames) {
  std::vector<std::string> found;
  DWORD start = GetTickCount();
  // The lambda holds found by reference and so checks the newest snapshot on every round of the
  // loop.
  auto all_listed = [&] {
    for (const char* name : names)
      if (!lists(found, name)) return false;
    return true;
  };
  do {
    Sleep(20);
    found = snapshot_names();
  } while (!all_listed() && GetTickCount() - start < 20000);
  for (const char* name : names) EXPECT_TRUE(lists(found, name)) << name;
  // No copy was started under this spelling, so finding it would mean that the case of a name was
  // changed.
  EXPECT_FALSE(lists(found, "veltrane.exe"));
  EXPECT_FALSE(lists(found, "NoSuchStandIn.exe"));
}

TEST(ProcessSnapshot, ListsThisProgram) {
  char path[MAX_PATH];
  // n is the length without the NUL. The part after the last backslash is the name expected in the
  // snapshot.
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, n);
  std::vector<std::string> found = snapshot_names();
  EXPECT_GT(found.size(), 1u);
  EXPECT_TRUE(lists(found, self.substr(self.find_last_of('\\') + 1).c_str()));
}

}  // namespace
