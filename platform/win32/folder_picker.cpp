/*
 * Shows the shell's folder dialog with the process's own top-level windows disabled, then restores
 * their states and the former foreground and active windows.
 */
#include <shlobj.h>

#include "../shell.h"

struct TopWindows {
  HWND windows[32];
  bool enabled[32];
  int count;
};

static BOOL CALLBACK disable_own(HWND h, LPARAM p) {
  TopWindows* t = (TopWindows*)p;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != GetCurrentProcessId() || t->count == 32) return TRUE;
  t->windows[t->count] = h;
  // EnableWindow returns nonzero if the window was already disabled, so the negation is its former
  // enabled state, and such a window stays disabled afterwards.
  t->enabled[t->count++] = !EnableWindow(h, FALSE);
  return TRUE;
}

Text browse_for_folder(const Text& prompt) {
  HWND owner = GetActiveWindow(), foreground = GetForegroundWindow();
  TopWindows top = {};
  EnumWindows(disable_own, (LPARAM)&top);

  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.lpszTitle = prompt.c_str();
  info.ulFlags = BIF_EDITBOX;
  LPITEMIDLIST item = SHBrowseForFolderA(&info);

  for (int i = 0; i < top.count; i++) EnableWindow(top.windows[i], top.enabled[i]);
  SetForegroundWindow(foreground);
  SetActiveWindow(owner);

  char path[MAX_PATH];
  bool found = item && SHGetPathFromIDListA(item, path);
  CoTaskMemFree(item);
  return found ? Text(path) : Text();
}
