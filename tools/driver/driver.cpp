// Steers a window of another process for the end-to-end tests and prints
// what it finds as lines of key=value words; texts are GBK bytes in hex. The
// commands and their arguments are in the table at the end, which `driver`
// alone prints. Exit code 0, or 1 when nothing was found in time, 2 for a
// bad command.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include "driver.h"

DWORD wait_ms = 10000;

void print_hex(const char* key, const void* bytes, size_t n) {
  printf(" %s=", key);
  for (size_t i = 0; i < n; i++) printf("%02x", ((const unsigned char*)bytes)[i]);
}

void print_hex_text(const char* key, const char* text) { print_hex(key, text, strlen(text)); }

int print_none() {
  puts("none");
  return 1;
}

static void print_text(const char* key, HWND h) {
  char buffer[4096] = "";
  SendMessageTimeoutA(h, WM_GETTEXT, sizeof buffer, (LPARAM)buffer, SMTO_NORMAL, 5000, nullptr);
  print_hex_text(key, buffer);
}

// Polls until found() gives a window, or the time runs out.
template <class F>
static HWND poll(F found) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND h = found()) return h;
    if (GetTickCount() - start > wait_ms) return nullptr;
    Sleep(20);
  }
}

static HWND find_window(const char* title) {
  return poll([&] { return FindWindowA(nullptr, title); });
}

static HWND focus_of(HWND top) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info) ? info.hwndFocus : nullptr;
}

static RECT rect_in(HWND h, HWND parent) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, parent, (POINT*)&r, 2);
  return r;
}

static BOOL CALLBACK print_control(HWND h, LPARAM top) {
  char cls[64];
  GetClassNameA(h, cls, sizeof cls);
  RECT r = rect_in(h, (HWND)top);
  printf("control id=%d class=%s x=%ld y=%ld w=%ld h=%ld style=0x%08lx exstyle=0x%08lx",
         GetDlgCtrlID(h), cls, r.left, r.top, r.right - r.left, r.bottom - r.top,
         (unsigned long)GetWindowLongA(h, GWL_STYLE),
         (unsigned long)GetWindowLongA(h, GWL_EXSTYLE));
  printf(" enabled=%d visible=%d checked=%d", IsWindowEnabled(h) ? 1 : 0,
         IsWindowVisible(h) ? 1 : 0, (int)SendMessageA(h, BM_GETCHECK, 0, 0));
  DWORD selection_start = 0, selection_end = 0;
  if (!strcmp(cls, "Edit")) {
    SendMessageA(h, EM_GETSEL, (WPARAM)&selection_start, (LPARAM)&selection_end);
    printf(" selection=%lu,%lu", selection_start, selection_end);
  }
  print_text("text", h);
  printf("\n");
  return TRUE;
}

// The pixels of a window as they are on the screen, top-down 0x00RRGGBB.
struct Pixels {
  int w, h;
  unsigned* bits;
  HDC dc;
  HBITMAP bitmap;
  Pixels(int width, int height) : w(width), h(height) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
    SelectObject(dc, bitmap);
  }
  ~Pixels() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  unsigned at(int x, int y) const { return bits[y * w + x] & 0xFFFFFF; }
};

static void grab(Pixels& p, HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  HDC screen = GetDC(nullptr);
  BitBlt(p.dc, 0, 0, p.w, p.h, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
}

// Where pixels other than the 3D face colour lie, and the colour farthest
// from it: the text colour where a glyph covers whole pixels.
static void print_ink(const Pixels& p) {
  unsigned face = GetSysColor(COLOR_BTNFACE);
  face = (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF);
  int left = p.w, top = p.h, right = -1, bottom = -1, count = 0, distance = 0;
  unsigned farthest = face;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      unsigned c = p.at(x, y);
      if (c == face) continue;
      count++;
      left = x < left ? x : left, right = x > right ? x : right;
      top = y < top ? y : top, bottom = y > bottom ? y : bottom;
      int d = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int part = (int)(c >> shift & 0xFF) - (int)(face >> shift & 0xFF);
        d += part * part;
      }
      if (d > distance) distance = d, farthest = c;
    }
  printf("ink count=%d left=%d top=%d right=%d bottom=%d w=%d h=%d colour=0x%06x", count, left, top,
         right, bottom, p.w, p.h, farthest);
}

static void ink(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  Pixels p(r.right - r.left, r.bottom - r.top);
  grab(p, control);
  print_ink(p);
  printf("\n");
}

// The same for a text drawn here in the default GUI font, black, at the
// top left of a wide enough field.
static void text_ink(const char* text) {
  Pixels p(1000, 100);
  RECT r = {0, 0, p.w, p.h};
  FillRect(p.dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(p.dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(p.dc, TRANSPARENT);
  DrawTextA(p.dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  print_ink(p);
  DrawTextA(p.dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  printf(" advance=%ld\n", r.right);
}

// An icon drawn on black and on white: its opaque pixels are alike in both.
struct DrawnIcon {
  int size, opaque = 0;
  Pixels on_black, on_white;
  DrawnIcon(HICON h, int n) : size(n), on_black(n, n), on_white(n, n) {
    PatBlt(on_black.dc, 0, 0, n, n, BLACKNESS);
    PatBlt(on_white.dc, 0, 0, n, n, WHITENESS);
    DrawIconEx(on_black.dc, 0, 0, h, n, n, 0, nullptr, DI_NORMAL);
    DrawIconEx(on_white.dc, 0, 0, h, n, n, 0, nullptr, DI_NORMAL);
    for (int y = 0; y < n; y++)
      for (int x = 0; x < n; x++) opaque += on_black.at(x, y) == on_white.at(x, y);
  }
  // How many opaque pixels the screen shows otherwise, with the icon's top
  // left corner at x, y.
  int misses_at(const Pixels& shown, int x, int y) const {
    int misses = 0;
    for (int j = 0; j < size; j++)
      for (int i = 0; i < size; i++)
        misses +=
            on_black.at(i, j) == on_white.at(i, j) && on_black.at(i, j) != shown.at(x + i, y + j);
    return misses;
  }
};

struct NamedIcon {
  const char* name;
  HMODULE module;
  LPCSTR id;
};

// Of the icons, the one that the screen shows best with its top left corner
// anywhere in the first pixels, as long as almost every opaque pixel is the
// same; "other" when none is shown.
static const char* shown_icon(const Pixels& shown, const NamedIcon* icons, int n, int size) {
  const char* best = "other";
  int best_misses = 1 << 30;
  for (int k = 0; k < n; k++) {
    HICON h = (HICON)LoadImageA(icons[k].module, icons[k].id, IMAGE_ICON, size, size,
                                icons[k].module ? 0 : LR_SHARED);
    if (!h) continue;
    DrawnIcon drawn(h, size);
    for (int y = 0; y + size <= shown.h; y++)
      for (int x = 0; x + size <= shown.w; x++) {
        int misses = drawn.misses_at(shown, x, y);
        if (misses * 10 < drawn.opaque && misses < best_misses)
          best = icons[k].name, best_misses = misses;
      }
  }
  return best;
}

// Which system icon a message box shows, by comparing the screen with each.
static const char* icon_name(HWND box) {
  HWND icon = GetDlgItem(box, 1088);
  // Wine shows the icon's static in a box without an icon too, empty.
  if (!icon || !IsWindowVisible(icon) || !SendMessageA(icon, STM_GETICON, 0, 0)) return "none";
  Pixels shown(32, 32);
  grab(shown, icon);
  NamedIcon icons[] = {{"hand", nullptr, IDI_HAND},
                       {"exclamation", nullptr, IDI_EXCLAMATION},
                       {"question", nullptr, IDI_QUESTION},
                       {"asterisk", nullptr, IDI_ASTERISK}};
  return shown_icon(shown, icons, 4, 32);
}

// Which small icon the left end of a window's title bar shows: the
// executable's own, or the system's default one for programs (Wine's is its
// logo). Read from the screen: another process's icon handle tells nothing
// under Wine.
static const char* title_icon(HWND top, const char* exe) {
  int size = GetSystemMetrics(SM_CXSMICON);
  Pixels shown(3 * size, GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME));
  grab(shown, top);
  HMODULE module = LoadLibraryExA(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  NamedIcon icons[] = {{"application", nullptr, IDI_APPLICATION},
                       {"winlogo", nullptr, IDI_WINLOGO},
                       {"exe", module, MAKEINTRESOURCEA(1)}};
  const char* found = shown_icon(shown, icons, module ? 3 : 2, size);
  if (module) FreeLibrary(module);
  return found;
}

// Runs f(arg) on a thread of another process and gives what it returned.
// The system's DLLs lie at the same addresses in every process.
static DWORD run_in(HANDLE process, LPTHREAD_START_ROUTINE f, DWORD arg) {
  HANDLE t = CreateRemoteThread(process, nullptr, 0, f, (void*)(ULONG_PTR)arg, 0, nullptr);
  DWORD code = (DWORD)-1;
  if (t && WaitForSingleObject(t, 5000) == WAIT_OBJECT_0) GetExitCodeThread(t, &code);
  if (t) CloseHandle(t);
  return code;
}

// Starts a program with an error mode in force and prints the mode it runs
// with once its window is there; then closes the window and waits for the
// program to end. Windows hands a parent's mode to its child, Wine does not:
// a thread run in the child before the child's own start sets it. Another
// thread there reads the mode by setting 0, which gives the mode in force,
// and a third puts it back.
static int print_error_mode(char** args, int) {
  const char *exe = args[0], *title = args[1];
  UINT mode = strtoul(args[2], nullptr, 0);
  // SetErrorMode takes and gives one 32-bit number, as a thread's start does.
  auto set_error_mode = (LPTHREAD_START_ROUTINE)(void (*)())GetProcAddress(
      GetModuleHandleA("kernel32.dll"), "SetErrorMode");
  char command[MAX_PATH + 2];
  snprintf(command, sizeof command, "\"%s\"", exe);
  STARTUPINFOA start = {};
  start.cb = sizeof start;
  PROCESS_INFORMATION p;
  if (!CreateProcessA(exe, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &start, &p))
    return print_none();
  run_in(p.hProcess, set_error_mode, mode);
  ResumeThread(p.hThread);
  HWND top = find_window(title);
  DWORD in_force = top ? run_in(p.hProcess, set_error_mode, 0) : (DWORD)-1;
  if (top) {
    run_in(p.hProcess, set_error_mode, in_force);
    PostMessageA(top, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(p.hProcess, wait_ms) != WAIT_OBJECT_0) TerminateProcess(p.hProcess, 1);
  CloseHandle(p.hThread);
  CloseHandle(p.hProcess);
  if (!top) return print_none();
  printf("errormode mode=0x%lx\n", (unsigned long)in_force);
  return 0;
}

static BOOL CALLBACK take_box(HWND h, LPARAM found) {
  char cls[16];
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == GetCurrentProcessId() || !IsWindowVisible(h) || !GetClassNameA(h, cls, sizeof cls) ||
      strcmp(cls, "#32770"))
    return TRUE;
  *(HWND*)found = h;
  return FALSE;
}

HWND open_box() {
  HWND found = nullptr;
  EnumWindows(take_box, (LPARAM)&found);
  return found;
}

// The dialog, waited for as long as the argument at ms_at says, if given.
static HWND find_box(char** args, int n, int ms_at) {
  if (n > ms_at) wait_ms = atoi(args[ms_at]);
  return poll(open_box);
}

static BOOL CALLBACK print_box_child(HWND h, LPARAM) {
  char cls[64];
  GetClassNameA(h, cls, sizeof cls);
  if (!strcmp(cls, "Button") && IsWindowVisible(h)) {
    printf("button id=%d", GetDlgCtrlID(h));
    print_text("text", h);
    printf("\n");
  } else if (!strcmp(cls, "Static") && IsWindowVisible(h) && GetWindowTextLengthA(h)) {
    printf("static id=%d", GetDlgCtrlID(h));
    print_text("text", h);
    printf("\n");
  } else if (!strcmp(cls, "SysTreeView32")) {
    printf("tree id=%d\n", GetDlgCtrlID(h));
  }
  return TRUE;
}

static int print_box(char** args, int n) {
  HWND box = find_box(args, n, 0);
  if (!box) return print_none();
  printf("box");
  print_text("caption", box);
  HWND text = GetDlgItem(box, 0xFFFF);
  if (text) print_text("text", text);
  // The icon is known once the box has painted it.
  const char* icon = "other";
  poll([&] {
    icon = icon_name(box);
    return strcmp(icon, "other") ? box : nullptr;
  });
  printf(" icon=%s enabled=%d\n", icon, IsWindowEnabled(box) ? 1 : 0);
  EnumChildWindows(box, print_box_child, 0);
  return 0;
}

static int press(char** args, int n) {
  HWND box = find_box(args, n, 1);
  if (!box) return print_none();
  HWND button = GetDlgItem(box, atoi(args[0]));
  if (!button) return 2;
  PostMessageA(button, BM_CLICK, 0, 0);
  return 0;
}

static int select_tree_root(char** args, int n) {
  HWND box = find_box(args, n, 0);
  if (!box) return print_none();
  HWND tree = FindWindowExA(box, nullptr, "SysTreeView32", nullptr);
  LPARAM root = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  return tree && root && SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, root) ? 0 : 1;
}

static void send_keys(const WORD* keys, int n) {
  // Down in order, up in reverse order.
  INPUT in[8] = {};
  for (int i = 0; i < n; i++) {
    in[i].type = in[2 * n - 1 - i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = in[2 * n - 1 - i].ki.wVk = keys[i];
    in[2 * n - 1 - i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(2 * n, in, sizeof in[0]);
}

static int key(HWND, char** args, int) {
  struct {
    const char* name;
    WORD keys[2];
    int n;
  } table[] = {{"tab", {VK_TAB}, 1},      {"shift-tab", {VK_SHIFT, VK_TAB}, 2},
               {"enter", {VK_RETURN}, 1}, {"esc", {VK_ESCAPE}, 1},
               {"space", {VK_SPACE}, 1},  {"alt-f4", {VK_MENU, VK_F4}, 2}};
  for (auto& k : table)
    if (!strcmp(k.name, args[0])) {
      send_keys(k.keys, k.n);
      return 0;
    }
  return 2;
}

void click_at(POINT p, int clicks) {
  INPUT in[9] = {};
  for (auto& i : in) i.type = INPUT_MOUSE;
  in[0].mi.dx = p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in[0].mi.dy = p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  int n = 1;
  for (int i = 0; i < clicks && i < 4; i++) {
    in[n++].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[n++].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  }
  SendInput(n, in, sizeof in[0]);
}

// Found by asking the window what lies under points of its title bar.
bool close_box_point(HWND top, POINT* at) {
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

// ---- Commands on a window found by its title ----

static int find(char** args, int n) {
  if (n > 1) wait_ms = atoi(args[1]);
  HWND top = find_window(args[0]);
  if (!top) return print_none();
  printf("window hwnd=0x%08lx\n", (unsigned long)(ULONG_PTR)top);
  return 0;
}

static int gone(char** args, int n) {
  if (n > 1) wait_ms = atoi(args[1]);
  HWND h = poll([&] { return FindWindowA(nullptr, args[0]) ? nullptr : GetDesktopWindow(); });
  return h ? 0 : 1;
}

static int print_window(HWND top, char**, int) {
  RECT r, c;
  GetWindowRect(top, &r);
  GetClientRect(top, &c);
  printf(
      "window x=%ld y=%ld w=%ld h=%ld client_w=%ld client_h=%ld style=0x%08lx "
      "exstyle=0x%08lx visible=%d enabled=%d owner=0x%08lx screen_w=%d screen_h=%d",
      r.left, r.top, r.right - r.left, r.bottom - r.top, c.right, c.bottom,
      (unsigned long)GetWindowLongA(top, GWL_STYLE),
      (unsigned long)GetWindowLongA(top, GWL_EXSTYLE), IsWindowVisible(top) ? 1 : 0,
      IsWindowEnabled(top) ? 1 : 0, (unsigned long)(ULONG_PTR)GetWindow(top, GW_OWNER),
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  print_text("title", top);
  printf(" active=%d\n", GetForegroundWindow() == top ? 1 : 0);
  return 0;
}

static int print_controls(HWND top, char**, int) {
  EnumChildWindows(top, print_control, (LPARAM)top);
  return 0;
}

static int print_focus(HWND top, char**, int) {
  HWND f = focus_of(top);
  printf("focus id=%d\n", f == top ? 0 : f && IsChild(top, f) ? GetDlgCtrlID(f) : -1);
  return 0;
}

static HWND control(HWND top, const char* id) { return GetDlgItem(top, atoi(id)); }

static int print_control_ink(HWND top, char** args, int) {
  ink(control(top, args[0]));
  return 0;
}

static int click(HWND top, char** args, int) {
  PostMessageA(control(top, args[0]), BM_CLICK, 0, 0);
  return 0;
}

static int mouse(HWND top, char** args, int n) {
  POINT p = {atoi(args[1]), atoi(args[2])};
  ClientToScreen(control(top, args[0]), &p);
  click_at(p, n > 3 ? atoi(args[3]) : 1);
  return 0;
}

static int enable(HWND top, char** args, int) {
  EnableWindow(control(top, args[0]), atoi(args[1]));
  return 0;
}

static int show(HWND top, char** args, int) {
  ShowWindow(control(top, args[0]), atoi(args[1]) ? SW_SHOWNA : SW_HIDE);
  return 0;
}

static int set_text(HWND top, char** args, int) {
  SendMessageA(control(top, args[0]), WM_SETTEXT, 0, (LPARAM)args[1]);
  return 0;
}

static int print_title_icon(HWND top, char** args, int) {
  printf("titleicon icon=%s\n", title_icon(top, args[0]));
  return 0;
}

static int click_close_box(HWND top, char**, int) {
  POINT p;
  if (!close_box_point(top, &p)) return 1;
  click_at(p);
  return 0;
}

static int system_close(HWND top, char**, int) {
  PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

// ---- Folder picker trees, document viewers, held files ----

// Texts of a tree view in another process, read through a buffer there.
struct TreeReader {
  HWND tree;
  HANDLE process;
  char* remote;
  explicit TreeReader(HWND t) : tree(t), remote(nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process) remote = (char*)VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
  }
  ~TreeReader() {
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    if (process) CloseHandle(process);
  }
  void text(HTREEITEM item, char* out, int size) {
    TVITEMA it = {};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = item;
    it.pszText = remote + sizeof it;
    it.cchTextMax = 1024;
    out[0] = 0;
    if (!remote || !WriteProcessMemory(process, remote, &it, sizeof it, nullptr) ||
        !SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)remote) ||
        !ReadProcessMemory(process, remote + sizeof it, out, size - 1, nullptr))
      out[0] = 0;
    out[size - 1] = 0;
  }
};

static HTREEITEM next_item(HWND tree, int how, HTREEITEM from) {
  return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, how, (LPARAM)from);
}

// From the items starting at first, the one whose text holds path[0] and
// which has one holding path[1] below it, and so on: the last of them.
static HTREEITEM find_in_tree(TreeReader& reader, HTREEITEM first, char** path, int n) {
  for (HTREEITEM item = first; item; item = next_item(reader.tree, TVGN_NEXT, item)) {
    char text[1024];
    reader.text(item, text, sizeof text);
    if (!strstr(text, path[0])) continue;
    if (n == 1) return item;
    // The picker fills a folder's children when it is first expanded.
    SendMessageA(reader.tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    HTREEITEM child = next_item(reader.tree, TVGN_CHILD, item);
    if (HTREEITEM hit = find_in_tree(reader, child, path + 1, n - 1)) return hit;
  }
  return nullptr;
}

static int tree_pick(char** path, int n) {
  HWND box = poll(open_box);
  HWND tree = box ? FindWindowExA(box, nullptr, "SysTreeView32", nullptr) : nullptr;
  if (!tree) return print_none();
  TreeReader reader(tree);
  HTREEITEM root = next_item(tree, TVGN_ROOT, nullptr);
  HTREEITEM hit = strcmp(path[0], "..")
                      ? find_in_tree(reader, root, path, n)
                      : next_item(tree, TVGN_PARENT, next_item(tree, TVGN_CARET, nullptr));
  return hit && SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)hit) ? 0 : 1;
}

// Maps a drive letter to a Linux folder where the shell lists it too: the
// shell only lists drives that are defined in the object namespace, which a
// dosdevices link made while Wine runs is not.
static int define_drive(char** args, int n) {
  if (n < 2) return DefineDosDeviceA(DDD_REMOVE_DEFINITION, args[0], nullptr) ? 0 : 1;
  char target[MAX_PATH + 16];
  snprintf(target, sizeof target, "\\??\\unix%s", args[1]);
  return DefineDosDeviceA(DDD_RAW_TARGET_PATH, args[0], target) ? 0 : 1;
}

static int edit_view(char** args, int) {
  HWND top = FindWindowA(nullptr, args[0]);
  HWND edit = top ? GetDlgItem(top, atoi(args[1])) : nullptr;
  if (!edit) return print_none();
  // Positions count characters; a character scrolled out has a negative x.
  LRESULT n = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  RECT r;
  GetClientRect(edit, &r);
  printf("edit first=%d last=%d width=%ld\n",
         (short)LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0)),
         (short)LOWORD(SendMessageA(edit, EM_POSFROMCHAR, n - 1, 0)), r.right);
  return 0;
}

static BOOL CALLBACK print_viewer(HWND h, LPARAM close) {
  char cls[64];
  if (!GetClassNameA(h, cls, sizeof cls) || strcmp(cls, "Notepad") || !IsWindowVisible(h))
    return TRUE;
  if (close) {
    PostMessageA(h, WM_CLOSE, 0, 0);
    return TRUE;
  }
  printf("viewer hwnd=0x%08lx", (unsigned long)(ULONG_PTR)h);
  print_text("title", h);
  HWND edit = FindWindowExA(h, nullptr, "Edit", nullptr);
  if (edit) print_text("text", edit);
  printf("\n");
  return TRUE;
}

static int print_viewers(char**, int) {
  EnumWindows(print_viewer, false);
  return 0;
}

static int close_viewers(char**, int) {
  EnumWindows(print_viewer, true);
  return 0;
}

static int click_with_keys(char** args, int) {
  HWND top = FindWindowA(nullptr, args[0]);
  HWND target = top ? GetDlgItem(top, atoi(args[1])) : nullptr;
  if (!target) return print_none();
  WORD keys[2];
  int n = 0;
  if (strstr(args[4], "ctrl")) keys[n++] = VK_CONTROL;
  if (strstr(args[4], "shift")) keys[n++] = VK_SHIFT;
  INPUT in[4] = {};
  for (int i = 0; i < n; i++) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = keys[i];
  }
  SendInput(n, in, sizeof in[0]);
  POINT p = {atoi(args[2]), atoi(args[3])};
  ClientToScreen(target, &p);
  click_at(p);
  for (int i = 0; i < n; i++) in[i].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(n, in, sizeof in[0]);
  return 0;
}

static int print_temp(char**, int) {
  char path[MAX_PATH + 1] = "";
  GetTempPathA(sizeof path, path);
  printf("temp");
  print_hex_text("text", path);
  printf("\n");
  return 0;
}

static int hold(char** args, int) {
  HANDLE h =
      CreateFileA(args[0], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return print_none();
  puts("held");
  fflush(stdout);
  while (getchar() != EOF) {
  }
  CloseHandle(h);
  return 0;
}

static int print_text_ink(char** args, int) {
  text_ink(args[0]);
  return 0;
}

static int print_exe_icons(char** args, int) {
  printf("exe icons=%u\n", ExtractIconExA(args[0], -1, nullptr, nullptr, 0));
  return 0;
}

// ---- The commands ----

// A command on the window whose title is its first word, waited for: f gets
// the window and the words after the title.
template <int (*f)(HWND top, char** args, int n)>
static int on_window(char** args, int n) {
  HWND top = find_window(args[0]);
  if (!top) return print_none();
  return f(top, args + 1, n - 1);
}

struct Command {
  const char* name;
  const char* args;  // the words in brackets may be left out
  const char* does;
  int (*run)(char** args, int n);  // with the words after the name
};

static const Command commands[] = {
    {"find", "TITLE [MS]", "wait until the window exists", find},
    {"gone", "TITLE [MS]", "wait until it no longer exists", gone},
    {"window", "TITLE", "its rectangle, styles and the screen size", on_window<print_window>},
    {"controls", "TITLE", "one line per control", on_window<print_controls>},
    {"focus", "TITLE", "the control id that has the focus", on_window<print_focus>},
    {"ink", "TITLE ID", "what is painted in a control, from the screen",
     on_window<print_control_ink>},
    {"key", "TITLE KEY", "tab, shift-tab, enter, esc, space, alt-f4", on_window<key>},
    {"click", "TITLE ID", "BM_CLICK on a control", on_window<click>},
    {"mouse", "TITLE ID X Y [N]", "N left clicks at X, Y of a control", on_window<mouse>},
    {"enable", "TITLE ID 0|1", "disables or enables a control", on_window<enable>},
    {"show", "TITLE ID 0|1", "hides or shows a control", on_window<show>},
    {"settext", "TITLE ID TEXT", "sets a control's text", on_window<set_text>},
    {"closebox", "TITLE", "a mouse click on the close box", on_window<click_close_box>},
    {"sysclose", "TITLE", "the close command of the system menu", on_window<system_close>},
    {"titleicon", "TITLE FILE",
     "which icon the title bar shows: exe (FILE's), the system's application or winlogo, or "
     "other",
     on_window<print_title_icon>},
    {"textink", "TEXT", "the ink of a text drawn here, for comparison", print_text_ink},
    {"exeicons", "FILE", "how many icons an executable holds", print_exe_icons},
    {"errormode", "FILE TITLE MODE",
     "starts FILE with the error mode MODE in force: the mode it runs with once its window "
     "TITLE is there",
     print_error_mode},
    {"box", "[MS]", "wait for a dialog (#32770) of another process", print_box},
    {"press", "ID [MS]", "press a button of that dialog", press},
    {"treeroot", "[MS]", "select the first item of that dialog's tree", select_tree_root},
    {"treepick", "TEXT...",
     "select the first item of that dialog's tree whose text holds the last TEXT, below items "
     "holding the TEXTs before it, from the root down (\"\" is any item); \"..\" alone is the "
     "parent of the selected item",
     tree_pick},
    {"editview", "TITLE ID", "where an edit box shows its first and its last character", edit_view},
    {"drive", "X: [DIR]", "lists the Linux folder DIR as drive X:, or no longer", define_drive},
    {"viewers", "", "one line per Notepad window: its title and the text it shows", print_viewers},
    {"closeviewers", "", "closes every Notepad window", close_viewers},
    {"modmouse", "TITLE ID X Y KEYS",
     "a left click at X, Y of a control while the keys (ctrl, shift or ctrl+shift) are held "
     "down",
     click_with_keys},
    {"temp", "", "the temporary folder, as GetTempPathA gives it", print_temp},
    {"hold", "FILE",
     "opens the file for reading, sharing reading only, prints \"held\" and keeps it open until "
     "standard input ends",
     hold},
    {"regkey", "KEY",
     "one line per value of HKEY_LOCAL_MACHINE\\KEY: its name, type and data (all its bytes)",
     print_key},
    {"links", "FILE...",
     "for each shell link its target, description, working folder, arguments and show command",
     print_links},
    {"processes", "", "one line per process: its exe name", print_processes},
    {"watch", "TITLE ID ACTION [MS]",
     "clicks button ID, then reads its caption until a dialog of another process is open, "
     "printing each new caption; ACTION (none, esc, closebox, or clicks=ID,ID,... on controls) "
     "is done each time the caption differs from the one before the click",
     watch},
};

// How many words a command must be given: those of its arguments not in
// brackets.
static int needed(const char* args) {
  int n = 0;
  for (const char* at = args; *at; at++)
    n += *at != ' ' && *at != '[' && (at == args || at[-1] == ' ');
  return n;
}

int main(int argc, char** argv) {
  for (const Command& c : commands)
    if (argc > 1 && !strcmp(argv[1], c.name) && argc - 2 >= needed(c.args))
      return c.run(argv + 2, argc - 2);
  fprintf(stderr,
          "driver COMMAND ARGUMENTS (exit code 0; 1: nothing found in time; 2: a bad command)\n");
  for (const Command& c : commands)
    fprintf(stderr, "  %s%s%s\n      %s\n", c.name, *c.args ? " " : "", c.args, c.does);
  return 2;
}
