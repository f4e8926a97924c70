// Driver commands for the tests of an installation: what it left in the
// registry, on the desktop and among the processes, and a watch on the
// install button while a run is under way. Texts are GBK bytes in hex.
//   driver regkey KEY             one line per value of HKEY_LOCAL_MACHINE\KEY:
//                                 its name, type and data (all its bytes)
//   driver links FILE...          for each shell link its target, description,
//                                 working folder, arguments and show command
//   driver processes              one line per process: its exe name
//   driver watch TITLE ID ACTION [MS]
//                                 clicks button ID, then reads its caption until
//                                 a dialog of another process is open, printing
//                                 each new caption; ACTION (none, esc, closebox,
//                                 or clicks=ID,ID,... on controls) is done each
//                                 time the caption differs from the one before
//                                 the click
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <tlhelp32.h>

static void put_hex(const char* key, const unsigned char* bytes, size_t n) {
  printf(" %s=", key);
  for (size_t i = 0; i < n; i++) printf("%02x", bytes[i]);
}

static void put_hex_text(const char* key, const char* text) {
  put_hex(key, (const unsigned char*)text, strlen(text));
}

static int print_key(const char* path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return puts("none"), 1;
  for (DWORD i = 0;; i++) {
    char name[256];
    unsigned char data[4096];
    DWORD name_size = sizeof name, data_size = sizeof data, type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS)
      break;
    printf("value");
    put_hex("name", (const unsigned char*)name, name_size);
    printf(" type=%lu", type);
    put_hex("data", data, data_size);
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
    put_hex_text("target", target);
    put_hex_text("description", description);
    put_hex_text("folder", folder);
    put_hex_text("arguments", arguments);
    printf(" show=%d\n", show);
  } else {
    puts("none");
  }
  if (persist) persist->Release();
  if (link) link->Release();
  return loaded ? 0 : 1;
}

static int print_processes() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
    printf("process");
    put_hex_text("name", entry.szExeFile);
    printf(" pid=%lu\n", entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return 0;
}

// In driver.cpp: a shown dialog (#32770) of another process.
BOOL CALLBACK take_box(HWND h, LPARAM found);

static bool dialog_open() {
  HWND found = nullptr;
  EnumWindows(take_box, (LPARAM)&found);
  return found != nullptr;
}

// The point of the close box on the screen, asked of the window while it is idle.
static bool close_box_point(HWND top, POINT* at) {
  RECT r;
  GetWindowRect(top, &r);
  for (int y = r.top; y < r.top + 40; y++)
    for (int x = r.right - 1; x > r.right - 60; x--)
      if (SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        *at = {x - 3, y + 3};
        return true;
      }
  return false;
}

static void click_at(POINT p) {
  INPUT in[3] = {};
  for (auto& i : in) i.type = INPUT_MOUSE;
  in[0].mi.dx = p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in[0].mi.dy = p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(3, in, sizeof in[0]);
}

// A caption read only comes back when the window's thread takes messages:
// during a run, inside its pauses and its message boxes.
static int watch(HWND top, HWND button, const char* action, DWORD ms) {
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
  dialog_open();
  PostMessageA(button, BM_CLICK, 0, 0);
  int actions = 0;
  DWORD start = GetTickCount();
  while (!dialog_open()) {
    if (GetTickCount() - start > ms) return puts("none"), 1;
    char caption[256] = "";
    if (!SendMessageTimeoutA(button, WM_GETTEXT, sizeof caption, (LPARAM)caption, SMTO_NORMAL, 1000,
                             nullptr))
      continue;
    if (strcmp(caption, last)) {
      printf("caption");
      put_hex_text("text", caption);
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

// -1 when the command is not one of these.
int install_query(int argc, char** argv) {
  const char* cmd = argv[1];
  if (!strcmp(cmd, "processes")) return print_processes();
  if (argc < 3) return -1;
  if (!strcmp(cmd, "regkey")) return print_key(argv[2]);
  if (!strcmp(cmd, "links")) {
    CoInitialize(nullptr);
    int missing = 0;
    for (int i = 2; i < argc; i++) missing |= print_link(argv[i]);
    return missing;
  }
  if (!strcmp(cmd, "watch") && argc > 4) {
    HWND top = FindWindowA(nullptr, argv[2]);
    HWND button = top ? GetDlgItem(top, atoi(argv[3])) : nullptr;
    if (!button) return puts("none"), 1;
    return watch(top, button, argv[4], argc > 5 ? (DWORD)atoi(argv[5]) : 20000);
  }
  return -1;
}
