// Driver commands for the tests of an installation: what it left in the
// registry, on the desktop and among the processes, and a watch on the
// install button while a run is under way.
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <tlhelp32.h>

#include "driver.h"

int print_key(char** args, int) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, args[0], 0, KEY_READ, &key) != ERROR_SUCCESS)
    return print_none();
  for (DWORD i = 0;; i++) {
    char name[256];
    unsigned char data[4096];
    DWORD name_size = sizeof name, data_size = sizeof data, type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS)
      break;
    printf("value");
    print_hex("name", name, name_size);
    printf(" type=%lu", type);
    print_hex("data", data, data_size);
    printf("\n");
  }
  RegCloseKey(key);
  return 0;
}

static int print_link(const char* file) {
  IShellLinkA* link = nullptr;
  IPersistFile* persist = nullptr;
  WCHAR wide[MAX_PATH];
  bool loaded = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkA, (void**)&link)) &&
                SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&persist)) &&
                MultiByteToWideChar(CP_ACP, 0, file, -1, wide, MAX_PATH) &&
                SUCCEEDED(persist->Load(wide, STGM_READ));
  if (loaded) {
    char target[MAX_PATH] = "", description[1024] = "", folder[MAX_PATH] = "", arguments[1024] = "";
    int show = 0;
    link->GetPath(target, sizeof target, nullptr, SLGP_RAWPATH);
    link->GetDescription(description, sizeof description);
    link->GetWorkingDirectory(folder, sizeof folder);
    link->GetArguments(arguments, sizeof arguments);
    link->GetShowCmd(&show);
    printf("link");
    print_hex_text("target", target);
    print_hex_text("description", description);
    print_hex_text("folder", folder);
    print_hex_text("arguments", arguments);
    printf(" show=%d\n", show);
  } else {
    puts("none");
  }
  if (persist) persist->Release();
  if (link) link->Release();
  return loaded ? 0 : 1;
}

int print_links(char** args, int n) {
  CoInitialize(nullptr);
  int missing = 0;
  for (int i = 0; i < n; i++) missing |= print_link(args[i]);
  return missing;
}

int print_processes(char**, int) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
    printf("process");
    print_hex_text("name", entry.szExeFile);
    printf(" pid=%lu\n", entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return 0;
}

// A caption read only comes back when the window's thread takes messages:
// during a run, inside its pauses and its message boxes.
int watch(char** args, int n) {
  HWND top = FindWindowA(nullptr, args[0]);
  HWND button = top ? GetDlgItem(top, atoi(args[1])) : nullptr;
  if (!button) return print_none();
  const char* action = args[2];
  DWORD ms = n > 3 ? (DWORD)atoi(args[3]) : 20000;
  bool esc = !strcmp(action, "esc"), close_box = !strcmp(action, "closebox");
  HWND clicks[8];
  int click_count = 0;
  if (!strncmp(action, "clicks=", 7))
    for (char* at = (char*)action + 7; *at && click_count < 8; at += *at == ',')
      clicks[click_count++] = GetDlgItem(top, (int)strtol(at, &at, 10));
  if (!esc && !close_box && !click_count && strcmp(action, "none")) return 2;
  POINT box_point = {}, cursor = {};
  if (close_box && !close_box_point(top, &box_point)) return 1;
  GetCursorPos(&cursor);
  char idle[256] = "", last[256] = "";
  SendMessageTimeoutA(button, WM_GETTEXT, sizeof idle, (LPARAM)idle, SMTO_NORMAL, 5000, nullptr);
  strcpy(last, idle);
  // The first walk over the windows takes a while in a new process under
  // Wine: made after the click, it could outlast the first pause.
  open_box();
  PostMessageA(button, BM_CLICK, 0, 0);
  int actions = 0;
  DWORD start = GetTickCount();
  while (!open_box()) {
    if (GetTickCount() - start > ms) return print_none();
    char caption[256] = "";
    if (!SendMessageTimeoutA(button, WM_GETTEXT, sizeof caption, (LPARAM)caption, SMTO_NORMAL, 1000,
                             nullptr))
      continue;
    if (strcmp(caption, last)) {
      printf("caption");
      print_hex_text("text", caption);
      printf("\n");
      strcpy(last, caption);
    }
    if (!strcmp(caption, idle) || !strcmp(action, "none")) continue;
    // A typed Esc that waits in the queue until a message box comes up
    // would close the box; a posted one stays with the window.
    if (esc) PostMessageA(top, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    if (close_box) click_at(box_point);
    for (int i = 0; i < click_count; i++) PostMessageA(clicks[i], BM_CLICK, 0, 0);
    actions++;
    // Actions in step with the reads would keep the queue from ever running
    // dry: the pause would not end, nor the message box show.
    Sleep(20);
  }
  // The mouse goes back where it was, away from the close box.
  SetCursorPos(cursor.x, cursor.y);
  printf("watched actions=%d window=%d\n", actions, IsWindow(top) ? 1 : 0);
  return 0;
}
