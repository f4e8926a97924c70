// Steers a window of another process for the end-to-end tests and prints
// what it finds as lines of key=value words; texts are GBK bytes in hex.
//   driver find TITLE [MS]        wait until the window exists
//   driver gone TITLE [MS]        wait until it no longer exists
//   driver window TITLE           its rectangle, styles and the screen size
//   driver controls TITLE         one line per control
//   driver focus TITLE            the control id that has the focus
//   driver ink TITLE ID           what is painted in a control, from the screen
//   driver key TITLE KEY          tab, shift-tab, enter, esc, space, alt-f4
//   driver click TITLE ID         BM_CLICK on a control
//   driver mouse TITLE ID X Y [N] N left clicks at X, Y of a control
//   driver enable TITLE ID 0|1    disables or enables a control
//   driver show TITLE ID 0|1      hides or shows a control
//   driver settext TITLE ID TEXT  sets a control's text
//   driver closebox TITLE         a mouse click on the close box
//   driver sysclose TITLE         the close command of the system menu
//   driver textink TEXT           the same for a text drawn here, for comparison
//   driver exeicons FILE          how many icons an executable holds
//   driver titleicon TITLE FILE   which icon the title bar shows: exe (FILE's), the
//                                 system's application or winlogo, or other
//   driver errormode FILE TITLE MODE  starts FILE with the error mode MODE in force: the mode
//                                 it runs with once its window TITLE is there
//   driver box [MS]               wait for a dialog (#32770) of another process
//   driver press ID [MS]          press a button of that dialog
//   driver treeroot [MS]          select the first item of that dialog's tree
// Exit code 0, or 1 when nothing was found in time, 2 for a bad command.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

static DWORD wait_ms = 10000;

static void print_hex(const char* key, const char* s) {
  printf(" %s=", key);
  for (; *s; s++) printf("%02x", (unsigned char)*s);
}

static void print_text(const char* key, HWND h) {
  char buffer[4096] = "";
  SendMessageTimeoutA(h, WM_GETTEXT, sizeof buffer, (LPARAM)buffer, SMTO_NORMAL, 5000, nullptr);
  print_hex(key, buffer);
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
static int print_error_mode(const char* exe, const char* title, UINT mode) {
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
    return puts("none"), 1;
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
  if (!top) return puts("none"), 1;
  printf("errormode mode=0x%lx\n", (unsigned long)in_force);
  return 0;
}

BOOL CALLBACK take_box(HWND h, LPARAM found) {
  char cls[16];
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == GetCurrentProcessId() || !IsWindowVisible(h) || !GetClassNameA(h, cls, sizeof cls) ||
      strcmp(cls, "#32770"))
    return TRUE;
  *(HWND*)found = h;
  return FALSE;
}

static HWND find_box() {
  return poll([] {
    HWND found = nullptr;
    EnumWindows(take_box, (LPARAM)&found);
    return found;
  });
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

static int print_box(HWND box) {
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

static int key(const char* name) {
  struct {
    const char* name;
    WORD keys[2];
    int n;
  } table[] = {{"tab", {VK_TAB}, 1},      {"shift-tab", {VK_SHIFT, VK_TAB}, 2},
               {"enter", {VK_RETURN}, 1}, {"esc", {VK_ESCAPE}, 1},
               {"space", {VK_SPACE}, 1},  {"alt-f4", {VK_MENU, VK_F4}, 2}};
  for (auto& k : table)
    if (!strcmp(k.name, name)) {
      send_keys(k.keys, k.n);
      return 0;
    }
  return 2;
}

// Clicks at a point of the screen, in one batch of input.
static void click_at(POINT p, int clicks = 1) {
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

// The close box, found by asking the window what lies under points of its
// title bar.
static int click_close_box(HWND top) {
  RECT r;
  GetWindowRect(top, &r);
  for (int y = r.top; y < r.top + 40; y++)
    for (int x = r.right - 1; x > r.right - 60; x--)
      if (SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        click_at({x - 3, y + 3});
        return 0;
      }
  return 1;
}

// Commands for the tests of an installation, in install_queries.cpp; -1 for
// any other command.
int install_query(int argc, char** argv);
static int view_command(int argc, char** argv);

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* cmd = argv[1];
  if (int done = install_query(argc, argv); done >= 0) return done;
  if (int done = view_command(argc, argv); done >= 0) return done;
  if (!strcmp(cmd, "box") || !strcmp(cmd, "press") || !strcmp(cmd, "treeroot")) {
    int ms_arg = !strcmp(cmd, "press") ? 3 : 2;
    if (argc > ms_arg) wait_ms = atoi(argv[ms_arg]);
    HWND box = find_box();
    if (!box) return puts("none"), 1;
    if (!strcmp(cmd, "box")) return print_box(box);
    if (!strcmp(cmd, "treeroot")) {
      HWND tree = FindWindowExA(box, nullptr, "SysTreeView32", nullptr);
      LPARAM root = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
      return tree && root && SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, root) ? 0 : 1;
    }
    HWND button = argc > 2 ? GetDlgItem(box, atoi(argv[2])) : nullptr;
    if (!button) return 2;
    PostMessageA(button, BM_CLICK, 0, 0);
    return 0;
  }
  if (argc < 3) return 2;
  if (!strcmp(cmd, "textink")) return text_ink(argv[2]), 0;
  if (!strcmp(cmd, "exeicons"))
    return printf("exe icons=%u\n", ExtractIconExA(argv[2], -1, nullptr, nullptr, 0)), 0;
  if (!strcmp(cmd, "errormode"))
    return argc > 4 ? print_error_mode(argv[2], argv[3], strtoul(argv[4], nullptr, 0)) : 2;
  if (!strcmp(cmd, "gone")) {
    if (argc > 3) wait_ms = atoi(argv[3]);
    HWND h = poll([&] { return FindWindowA(nullptr, argv[2]) ? nullptr : GetDesktopWindow(); });
    return h ? 0 : 1;
  }
  if (!strcmp(cmd, "find") && argc > 3) wait_ms = atoi(argv[3]);
  HWND top = find_window(argv[2]);
  if (!top) return puts("none"), 1;
  auto control = [&](int i) { return GetDlgItem(top, atoi(argv[i])); };

  if (!strcmp(cmd, "find")) {
    printf("window hwnd=0x%08lx\n", (unsigned long)(ULONG_PTR)top);
  } else if (!strcmp(cmd, "window")) {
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
  } else if (!strcmp(cmd, "controls")) {
    EnumChildWindows(top, print_control, (LPARAM)top);
  } else if (!strcmp(cmd, "focus")) {
    HWND f = focus_of(top);
    printf("focus id=%d\n", f == top ? 0 : f && IsChild(top, f) ? GetDlgCtrlID(f) : -1);
  } else if (!strcmp(cmd, "ink") && argc > 3) {
    ink(control(3));
  } else if (!strcmp(cmd, "key") && argc > 3) {
    return key(argv[3]);
  } else if (!strcmp(cmd, "click") && argc > 3) {
    PostMessageA(control(3), BM_CLICK, 0, 0);
  } else if (!strcmp(cmd, "mouse") && argc > 5) {
    POINT p = {atoi(argv[4]), atoi(argv[5])};
    ClientToScreen(control(3), &p);
    click_at(p, argc > 6 ? atoi(argv[6]) : 1);
  } else if (!strcmp(cmd, "enable") && argc > 4) {
    EnableWindow(control(3), atoi(argv[4]));
  } else if (!strcmp(cmd, "show") && argc > 4) {
    ShowWindow(control(3), atoi(argv[4]) ? SW_SHOWNA : SW_HIDE);
  } else if (!strcmp(cmd, "settext") && argc > 4) {
    SendMessageA(control(3), WM_SETTEXT, 0, (LPARAM)argv[4]);
  } else if (!strcmp(cmd, "titleicon") && argc > 3) {
    printf("titleicon icon=%s\n", title_icon(top, argv[3]));
  } else if (!strcmp(cmd, "closebox")) {
    return click_close_box(top);
  } else if (!strcmp(cmd, "sysclose")) {
    PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else {
    return 2;
  }
  return 0;
}

// ---- Folder picker trees, document viewers, held files ----
//   driver tree                    the items of the open dialog's tree, two levels down
//   driver treepick TEXT...        selects the first item whose text holds the last TEXT, below
//                                  items holding the TEXTs before it, from the root down ("" is
//                                  any item)
//   driver treepick ..             selects the parent of the selected item
//   driver editview TITLE ID       where an edit box shows its first and its last character
//   driver drive X: [DIR]          lists the Linux folder DIR as drive X:, or no longer
//   driver viewers                 one line per Notepad window: its title and the text it shows
//   driver closeviewers            closes every Notepad window
//   driver modmouse TITLE ID X Y KEYS  a left click at X, Y of a control while the keys
//                                  (ctrl, shift or ctrl+shift) are held down
//   driver temp                    the temporary folder, as GetTempPathA gives it
//   driver hold FILE               opens the file for reading, sharing reading only, prints
//                                  "held" and keeps it open until standard input ends
// view_command gives -1 for the commands above it does not know.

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

// Prints the items two levels down, expanding the first two levels.
static void print_tree(TreeReader& reader, HTREEITEM first, int depth) {
  for (HTREEITEM item = first; item; item = next_item(reader.tree, TVGN_NEXT, item)) {
    char text[1024];
    reader.text(item, text, sizeof text);
    printf("item depth=%d", depth);
    print_hex("text", text);
    printf("\n");
    if (depth == 2) continue;
    // The picker fills a folder's children when it is first expanded.
    SendMessageA(reader.tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    print_tree(reader, next_item(reader.tree, TVGN_CHILD, item), depth + 1);
  }
}

// From the items starting at first, the one whose text holds path[0] and
// which has one holding path[1] below it, and so on: the last of them.
static HTREEITEM find_in_tree(TreeReader& reader, HTREEITEM first, char** path, int n) {
  for (HTREEITEM item = first; item; item = next_item(reader.tree, TVGN_NEXT, item)) {
    char text[1024];
    reader.text(item, text, sizeof text);
    if (!strstr(text, path[0])) continue;
    if (n == 1) return item;
    SendMessageA(reader.tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    HTREEITEM child = next_item(reader.tree, TVGN_CHILD, item);
    if (HTREEITEM hit = find_in_tree(reader, child, path + 1, n - 1)) return hit;
  }
  return nullptr;
}

static int tree_command(char** path, int n) {
  HWND box = find_box();
  HWND tree = box ? FindWindowExA(box, nullptr, "SysTreeView32", nullptr) : nullptr;
  if (!tree) return puts("none"), 1;
  TreeReader reader(tree);
  HTREEITEM root = next_item(tree, TVGN_ROOT, nullptr);
  if (!n) return print_tree(reader, root, 0), 0;
  HTREEITEM hit = strcmp(path[0], "..")
                      ? find_in_tree(reader, root, path, n)
                      : next_item(tree, TVGN_PARENT, next_item(tree, TVGN_CARET, nullptr));
  return hit && SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)hit) ? 0 : 1;
}

// Maps a drive letter to a Linux folder where the shell lists it too: the
// shell only lists drives that are defined in the object namespace, which a
// dosdevices link made while Wine runs is not.
static int define_drive(int argc, char** argv) {
  if (argc < 4) return DefineDosDeviceA(DDD_REMOVE_DEFINITION, argv[2], nullptr) ? 0 : 1;
  char target[MAX_PATH + 16];
  snprintf(target, sizeof target, "\\??\\unix%s", argv[3]);
  return DefineDosDeviceA(DDD_RAW_TARGET_PATH, argv[2], target) ? 0 : 1;
}

static int edit_view(char** argv) {
  HWND top = FindWindowA(nullptr, argv[2]);
  HWND edit = top ? GetDlgItem(top, atoi(argv[3])) : nullptr;
  if (!edit) return puts("none"), 1;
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

static int click_with_keys(char** argv) {
  HWND top = FindWindowA(nullptr, argv[2]);
  HWND control = top ? GetDlgItem(top, atoi(argv[3])) : nullptr;
  if (!control) return puts("none"), 1;
  WORD keys[2];
  int n = 0;
  if (strstr(argv[6], "ctrl")) keys[n++] = VK_CONTROL;
  if (strstr(argv[6], "shift")) keys[n++] = VK_SHIFT;
  INPUT in[4] = {};
  for (int i = 0; i < n; i++) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = keys[i];
  }
  SendInput(n, in, sizeof in[0]);
  POINT p = {atoi(argv[4]), atoi(argv[5])};
  ClientToScreen(control, &p);
  click_at(p);
  for (int i = 0; i < n; i++) in[i].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(n, in, sizeof in[0]);
  return 0;
}

static int hold(const char* file) {
  HANDLE h = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return puts("none"), 1;
  puts("held");
  fflush(stdout);
  while (getchar() != EOF) {
  }
  CloseHandle(h);
  return 0;
}

static int view_command(int argc, char** argv) {
  const char* cmd = argv[1];
  if (!strcmp(cmd, "tree")) return tree_command(nullptr, 0);
  if (!strcmp(cmd, "treepick")) return argc > 2 ? tree_command(argv + 2, argc - 2) : 2;
  if (!strcmp(cmd, "editview")) return argc > 3 ? edit_view(argv) : 2;
  if (!strcmp(cmd, "drive")) return argc > 2 ? define_drive(argc, argv) : 2;
  if (!strcmp(cmd, "viewers") || !strcmp(cmd, "closeviewers"))
    return EnumWindows(print_viewer, !strcmp(cmd, "closeviewers")), 0;
  if (!strcmp(cmd, "modmouse")) return argc > 6 ? click_with_keys(argv) : 2;
  if (!strcmp(cmd, "temp")) {
    char path[MAX_PATH + 1] = "";
    GetTempPathA(sizeof path, path);
    printf("temp");
    print_hex("text", path);
    printf("\n");
    return 0;
  }
  if (!strcmp(cmd, "hold")) return argc > 2 ? hold(argv[2]) : 2;
  return -1;
}
