#include <stdlib.h>
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include <new>

#include "window.h"

static const char main_class[] = "VeltraneMainWindow";
// Messages of our own: a posted close request, and a caption handed over
// from another thread (wParam the unit, lParam a heap Text).
static const UINT close_request = WM_APP, caption_arrived = WM_APP + 1;

static void free_caption(Text* t) {
  t->~Text();
  free(t);
}

static LRESULT CALLBACK main_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED && l) raise_clicked(LOWORD(w));
      return 0;
    case WM_CTLCOLOREDIT:
      SetTextColor((HDC)w, unit_layout(GetDlgCtrlID((HWND)l))->text_colour);
      SetBkColor((HDC)w, RGB(255, 255, 255));
      return (LRESULT)GetStockObject(WHITE_BRUSH);
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(h, f)) platform.last_focus = f;
      } else {
        // A control disabled while it had the focus cannot take it back.
        HWND last = platform.last_focus;
        SetFocus(last && IsWindowEnabled(last) ? last : h);
      }
      return 0;
    case WM_CLOSE:  // every user close: close box, system menu, Alt+F4, Esc
      if (!platform.holds) DestroyWindow(h);
      return 0;
    case close_request:
      if (platform.holds)
        platform.close_waiting = true;
      else
        DestroyWindow(h);
      return 0;
    case caption_arrived:
      set_caption((Unit)w, *(Text*)l);
      free_caption((Text*)l);
      return 0;
    case WM_DESTROY: {
      // Captions still queued for the window are dropped with it. This comes
      // before the quit message, which a filtered peek would take as well.
      platform.caption_target = nullptr;
      MSG msg;
      while (PeekMessageA(&msg, h, caption_arrived, caption_arrived, PM_REMOVE))
        free_caption((Text*)msg.lParam);
      PostQuitMessage(0);
      return 0;
    }
    case WM_NCDESTROY:
      platform.main_hwnd = nullptr;
      return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

static void register_main_class(HINSTANCE instance) {
  WNDCLASSA c = {};
  c.lpfnWndProc = main_proc;
  c.hInstance = instance;
  c.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  c.lpszClassName = main_class;
  RegisterClassA(&c);
}

static bool create_units(const WindowLayout& layout, HINSTANCE instance) {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (int i = 0; i < layout.unit_count; i++) {
    const UnitLayout& u = layout.units[i];
    DWORD style = WS_CHILD | (u.visible ? WS_VISIBLE : 0) | (u.tab_stop ? WS_TABSTOP : 0);
    DWORD ex_style = 0;
    const char* cls = "BUTTON";
    switch (u.kind) {
      case UnitKind::zip_unit:
        continue;
      case UnitKind::label:
        cls = label_class;
        break;
      case UnitKind::edit_box:
        cls = "EDIT";
        style |= ES_LEFT | ES_AUTOHSCROLL;
        ex_style = WS_EX_STATICEDGE;
        break;
      case UnitKind::push_button:
        style |= BS_MULTILINE | (u.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
      case UnitKind::check_box:
        style |= BS_AUTOCHECKBOX;
        break;
    }
    HWND h = CreateWindowExA(ex_style, cls, u.caption, style, u.x, u.y, u.width, u.height,
                             platform.main_hwnd, (HMENU)(INT_PTR)(i + 1), instance, nullptr);
    if (!h) return false;
    SendMessageA(h, WM_SETFONT, (WPARAM)font, FALSE);
  }
  return true;
}

[[noreturn]] static void fail_to_start() {
  MessageBoxA(nullptr, "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n", "错误", MB_ICONHAND);
  ExitProcess((UINT)-1);
}

void rt_load_start_window(const WindowLayout& layout) {
  platform.loaded_layout = &layout;
  // The manifest asks for version 6 of the common controls, which older
  // systems only hand out once comctl32 has been initialised.
  InitCommonControls();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  register_main_class(instance);
  register_label_class(instance);
  int x = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
  platform.main_hwnd =
      CreateWindowExA(0, main_class, layout.title, WS_CAPTION | WS_SYSMENU, x, y, layout.width,
                      layout.height, nullptr, nullptr, instance, nullptr);
  if (!platform.main_hwnd || !create_units(layout, instance)) fail_to_start();
  platform.caption_target = platform.main_hwnd;
  if (layout.focus_count > 0) platform.last_focus = unit_window(layout.focus_order[0]);
  if (layout.created) layout.created();
  if (platform.main_hwnd) ShowWindow(platform.main_hwnd, SW_SHOW);
}

void window_close() {
  if (platform.main_hwnd) PostMessageA(platform.main_hwnd, close_request, 0, 0);
}

void window_hold_close(bool hold) {
  platform.holds += hold ? 1 : -1;
  if (platform.holds || !platform.close_waiting) return;
  platform.close_waiting = false;
  if (platform.main_hwnd) PostMessageA(platform.main_hwnd, close_request, 0, 0);
}

void post_caption(Unit u, Text&& caption) {
  HWND target = platform.caption_target;
  // Not new: operator new links some 145 KB of the C++ runtime into the exe.
  void* p = target ? malloc(sizeof(Text)) : nullptr;
  if (!p) return;
  Text* t = new (p) Text(static_cast<Text&&>(caption));
  if (!PostMessageA(target, caption_arrived, (WPARAM)u, (LPARAM)t)) free_caption(t);
}
