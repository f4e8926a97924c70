/*
 * Wraps the Win32 file calls and keeps the handles of open files in a fixed table. File number n
 * means slot n - 1, which leaves 0 free to report failure, and a null slot is unused. open_file()
 * takes a slot, write_bytes_to_file() looks it up and close_file() clears it for the next file.
 * write_file() does without the table, opening and closing its handle in one call.
 */
#include "../files.h"

#include "state.h"

int create_directory(const Text& path) { return CreateDirectoryA(path.c_str(), nullptr) ? 1 : 0; }

bool folder_exists(const Text& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int write_file(const Text& path, ByteView bytes) {
  if (path.empty()) return 0;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  bool ok = bytes.size == 0 || WriteFile(h, bytes.data, (DWORD)bytes.size, &written, nullptr);
  CloseHandle(h);
  // A short write counts as a failure too.
  return ok && written == bytes.size ? 1 : 0;
}

const int open_file_slots = sizeof platform.open_files / sizeof platform.open_files[0];

static HANDLE file_handle(int file) {
  return file >= 1 && file <= open_file_slots ? platform.open_files[file - 1] : nullptr;
}

int open_file(const Text& path) {
  for (int i = 0; i < open_file_slots; i++) {
    if (platform.open_files[i]) continue;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // INVALID_HANDLE_VALUE is not null, so storing it would leave the slot taken.
    if (h == INVALID_HANDLE_VALUE) return 0;
    platform.open_files[i] = h;
    return i + 1;
  }
  return 0;
}

int write_bytes_to_file(int file, ByteView bytes) {
  HANDLE h = file_handle(file);
  if (!h) return 0;
  if (bytes.size == 0) return 1;
  // Moving by zero only reads the current position. After a failed or short write the file is set
  // back there, so a repeated write starts at the same place.
  LARGE_INTEGER zero = {}, at;
  if (!SetFilePointerEx(h, zero, &at, FILE_CURRENT)) return 0;
  DWORD written = 0;
  if (WriteFile(h, bytes.data, (DWORD)bytes.size, &written, nullptr) && written == bytes.size)
    return 1;
  SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
  return 0;
}

void close_file(int file) {
  HANDLE h = file_handle(file);
  if (!h) return;
  CloseHandle(h);
  platform.open_files[file - 1] = nullptr;
}

bool file_exists(const Text& path) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(path.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

bool delete_file(const Text& path) { return DeleteFileA(path.c_str()) != 0; }
