/*
 * Checks the special folder paths, the saving of shortcuts and the starting of programs through
 * the real Windows shell. A shortcut made by create_shortcut is read back by load_link through the
 * shell's own COM object, so the test sees what Windows would see. The fixture starts COM before
 * each test, which load_link needs, and gives the test a scratch folder that is removed with its
 * contents. Started programs are recognised by a window titled with their file name, so each copy
 * gets a name of its own.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "scratch.h"

namespace {

class Shell : public testing::Test {
 protected:
  // Every CoInitialize is paired with the CoUninitialize in TearDown, on the same thread.
  void SetUp() override { CoInitialize(nullptr); }
  void TearDown() override { CoUninitialize(); }
  ScratchFolder scratch_;
};

struct Link {
  bool loaded;
  std::string path, description, arguments, folder;
};

// A link that cannot be loaded comes back with loaded false and empty texts. Each interface
// obtained here is released before the return.
Link load_link(const std::string& file) {
  Link link = {false, "", "", "", ""};
  IShellLinkA* shell_link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              (void**)&shell_link)))
    return link;
  IPersistFile* persist;
  if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, (void**)&persist))) {
    WCHAR wide[MAX_PATH];
    // IPersistFile takes a wide path; the length of -1 converts the terminating NUL as well.
    MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
    link.loaded = SUCCEEDED(persist->Load(wide, STGM_READ));
    persist->Release();
  }
  char text[1024];
  if (link.loaded) {
    // Only S_OK counts, so a field the shell has no text for stays empty. SLGP_RAWPATH asks for
    // the path as stored, without expanding variables.
    if (shell_link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH) == S_OK) link.path = text;
    if (shell_link->GetDescription(text, sizeof text) == S_OK) link.description = text;
    if (shell_link->GetArguments(text, sizeof text) == S_OK) link.arguments = text;
    if (shell_link->GetWorkingDirectory(text, sizeof text) == S_OK) link.folder = text;
  }
  shell_link->Release();
  return link;
}

TEST_F(Shell, SpecialFoldersEndInABackslash) {
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE));
  // Windows gives the desktop without a final backslash, so one is expected in addition. The
  // temporary folder below already ends in one and must not get a second.
  EXPECT_EQ(special_folder_path(folder_desktop).c_str(), std::string(path) + "\\");
  ASSERT_NE(GetTempPathA(MAX_PATH, path), 0u);
  EXPECT_STREQ(special_folder_path(folder_temp).c_str(), path);
  for (int unknown : {0, 5, 12, -1})
    EXPECT_STREQ(special_folder_path((SpecialFolder)unknown).c_str(), "");
}

// 乗 is 81 5C in GBK: a folder ending in it still lacks its backslash.
TEST_F(Shell, AFolderEndingInATrailByteBackslashGetsItsOwn) {
  // The test points the user's Desktop setting at this folder for the length of one call.
  std::string desktop = scratch_ / "桌面乗";
  ASSERT_TRUE(CreateDirectoryA(desktop.c_str(), nullptr));
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  HKEY k;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ | KEY_WRITE, &k), ERROR_SUCCESS);
  char old[MAX_PATH];
  // size goes in as the room in old and comes out as the number of bytes stored. With type it lets
  // the old value be put back exactly.
  DWORD type, size = sizeof old;
  ASSERT_EQ(RegQueryValueExA(k, "Desktop", nullptr, &type, (BYTE*)old, &size), ERROR_SUCCESS);
  RegSetValueExA(k, "Desktop", 0, REG_SZ, (const BYTE*)desktop.c_str(), desktop.size() + 1);
  // The result is only kept here and checked after the old setting is back, so a mismatch cannot
  // leave the desktop redirected.
  Text found = special_folder_path(folder_desktop);
  RegSetValueExA(k, "Desktop", 0, type, (const BYTE*)old, size);
  RegCloseKey(k);
  EXPECT_EQ(found.c_str(), desktop + "\\");
}

TEST_F(Shell, ShortcutsAreSavedAsLnkFilesAndReadBack) {
  // The target holds two backslashes before the file name, and Windows still opens it as one path.
  std::string install = scratch_ / "VeltraneSorvik版", target = install + "\\\\Veltrane.exe";
  ASSERT_TRUE(CreateDirectoryA(install.c_str(), nullptr));
  ASSERT_TRUE(put_file(target, "program"));
  ASSERT_TRUE(CreateDirectoryA((scratch_ / "user.name").c_str(), nullptr));
  // A name without an extension gets ".lnk", and one that has it stays as it is. The dot in
  // "user.name" belongs to the folder and must not pass for an extension. The first link has a
  // doubled backslash, the second replaces a file that is no link.
  struct {
    std::string link, file, arguments, folder;
    bool already_there;
  } cases[] = {
      {scratch_ / "\\VeltraneSorvik版", scratch_ / "VeltraneSorvik版.lnk", "", install, false},
      {scratch_ / "Tessaline", scratch_ / "Tessaline.lnk", "", install + "\\", true},
      {scratch_ / "user.name\\Tessaline", scratch_ / "user.name\\Tessaline.lnk", "", install,
       false},
      {scratch_ / "Link.lnk", scratch_ / "Link.lnk", "-x \"a b\"", install, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.link);
    if (c.already_there) {
      ASSERT_TRUE(put_file(c.file, "not a link"));
    }
    EXPECT_EQ(create_shortcut(c.link.c_str(), target.c_str(), "Veltrane，Sorvik云写作",
                              c.arguments.c_str(), c.folder.c_str()),
              1);
    Link link = load_link(c.file);
    EXPECT_TRUE(link.loaded);
    EXPECT_EQ(link.path, install + "\\Veltrane.exe") << "the shell joins the two backslashes";
    EXPECT_EQ(link.description, "Veltrane，Sorvik云写作");
    EXPECT_EQ(link.arguments, c.arguments);
    EXPECT_EQ(link.folder, c.folder);
    // Loading gives SW_SHOWNORMAL for every command but 3 and 7; the file has it.
    EXPECT_EQ(read_file(c.file).substr(0x3C, 4), std::string("\x05\0\0\0", 4));
    // For Link.lnk this shows that the extension was not added twice.
    EXPECT_FALSE(exists(c.file + ".lnk"));
  }
  // A missing folder makes the call return 0, and the folder is not created on the way.
  EXPECT_EQ(create_shortcut((scratch_ / "missing\\Tessaline").c_str(), target.c_str(), "", "",
                            install.c_str()),
            0);
  EXPECT_FALSE(exists(scratch_ / "missing"));
}

TEST_F(Shell, AShortcutLandsOnTheDesktop) {
  Text desktop = special_folder_path(folder_desktop);
  ASSERT_FALSE(desktop.empty());
  std::string file = std::string(desktop.c_str()) + "Veltrane测试链接.lnk";
  // The desktop path already ends in a backslash, so this link also holds two in a row.
  EXPECT_EQ(create_shortcut(desktop + "\\Veltrane测试链接", "C:\\windows\\notepad.exe", "Tessaline",
                            "", "C:\\windows"),
            1);
  EXPECT_TRUE(load_link(file).loaded);
  // This is the user's real desktop, not the scratch folder, so the file has to be removed here.
  DeleteFileA(file.c_str());
}

// Starts a stand-in program through the shell, waits for its window and closes it.
void expect_started(const std::string& program, void (*start)(const Text&)) {
  start(program.c_str());
  std::string title = program.substr(program.rfind('\\') + 1);
  HWND window = nullptr;
  // At most 600 rounds of 50 ms, about 30 seconds.
  for (int i = 0; i < 600 && !window; i++) {
    window = FindWindowA("VeltraneStandIn", title.c_str());
    if (!window) Sleep(50);
  }
  ASSERT_NE(window, nullptr) << title << " did not start";
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // The handle is opened before the close is posted, because the id may name nothing once the
  // program has ended. Waiting for the end lets the scratch folder delete the program file
  // afterwards.
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  PostMessageA(window, WM_CLOSE, 0, 0);
  if (process) {
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    CloseHandle(process);
  }
}

TEST_F(Shell, ProgramsStartThroughTheShell) {
  std::string standin = read_file(host_path(PAYLOAD_OUT "/members/Veltrane.exe"));
  ASSERT_FALSE(standin.empty());
  // The two copies have different names, so their windows have different titles and the second
  // start cannot be mistaken for the first.
  ASSERT_TRUE(put_file(scratch_ / "启动测试.exe", standin));
  ASSERT_TRUE(put_file(scratch_ / "打开测试.exe", standin));
  expect_started(scratch_ / "启动测试.exe", shell_execute);
  expect_started(scratch_ / "打开测试.exe", open_with_shell);
}

}  // namespace
