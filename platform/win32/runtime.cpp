/*
 * Prepares COM and the current folder for the rest of the program.
 */
#include <ole2.h>

#include "window.h"

void rt_runtime_start() {
  OleInitialize(nullptr);
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  Text exe(path, n);
  size_t cut = text_last_separator(exe);
  // The separator is kept: "C:\a.exe" gives "C:\", whereas "C:" would not name the root.
  if (cut != text_npos) SetCurrentDirectoryA(text_left(exe, (long)cut + 1).c_str());
}
