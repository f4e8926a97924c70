// Scratch folders, files and drives for the platform tests under Wine.
#pragma once
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <string>

// Removes a file or a folder with everything in it.
inline void remove_tree(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileA(path.c_str());
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((path + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (strcmp(found.cFileName, ".") && strcmp(found.cFileName, ".."))
        remove_tree(path + "\\" + found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  RemoveDirectoryA(path.c_str());
}

// A new empty folder, under the temporary folder unless a parent is given,
// removed with all it holds at the end of the test.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string parent = std::string()) {
    if (parent.empty()) {
      char temp[MAX_PATH];
      GetTempPathA(MAX_PATH, temp);
      parent = temp;
    }
    if (parent.back() != '\\') parent += '\\';
    path_ = parent + "veltrane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter()++);
    remove_tree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~ScratchFolder() { remove_tree(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::string path_;
};

// The whole file, or "" with *ok false when it cannot be read.
inline std::string read_file(const std::string& path, bool* ok = nullptr) {
  std::string bytes;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (ok) *ok = h != INVALID_HANDLE_VALUE;
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buffer[65536];
  DWORD got;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

inline bool put_file(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok =
      WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
  CloseHandle(h);
  return ok;
}

inline bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The root, such as "M:\", of a test drive named in VELTRANE_TEST_DRIVES
// ("writable=M: missing=N: ..."), or "" when there is none.
inline std::string test_drive(const std::string& role) {
  const char* drives = getenv("VELTRANE_TEST_DRIVES");
  const char* at = drives ? strstr(drives, (role + "=").c_str()) : nullptr;
  if (!at) return std::string();
  return std::string(at + role.size() + 1, 2) + "\\";
}

// A folder of the build, as the Windows side sees it.
inline std::string host_path(const char* unix_path) {
  std::string path = std::string("Z:") + unix_path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}
