/*
 * Turns the dialog keys into actions on the loaded layout: dispatch offers messages to
 * pre_translate first, which moves the focus, raises a click or asks the window to close. False
 * lets the message travel on to the focused control.
 */
#include "window.h"

static void move_focus(int step) {
  const Unit* order = platform.loaded_layout->focus_order;
  int n = platform.loaded_layout->focus_count;
  // With the focus outside the order and n = 3, Tab starts from -1 and tries 0 first, Shift+Tab
  // starts from 3 and tries 2.
  int at = step > 0 ? -1 : n;
  HWND focus = GetFocus();
  for (int i = 0; i < n; i++)
    if (unit_window(order[i]) == focus) at = i;
  for (int k = 1; k <= n; k++) {
    // A remainder can be negative in C++, hence the + n: from 0 backwards with n = 3, -1 % 3 is
    // -1, and (-1 + 3) % 3 gives 2.
    HWND h = unit_window(order[((at + k * step) % n + n) % n]);
    if (h && IsWindowVisible(h) && IsWindowEnabled(h)) {
      SetFocus(h);
      return;
    }
  }
}

static Unit default_button() {
  const WindowLayout* layout = platform.loaded_layout;
  for (int i = 0; i < layout->unit_count; i++)
    if (layout->units[i].default_button) return i + 1;
  return 0;
}

bool pre_translate(const MSG& m) {
  // With no control focused, keys come to the active window as system keys.
  HWND main = platform.main_hwnd;
  if ((m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) || !main) return false;
  if (m.hwnd != main && !IsChild(main, m.hwnd)) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (m.wParam) {
    case VK_TAB:
      move_focus(shift ? -1 : 1);
      return true;
    case VK_RETURN: {
      Unit d = default_button();
      HWND h = unit_window(d);
      // d must be tested by itself: 0 means no default button, but unit_window(0) is the main
      // window.
      if (shift || !d || !h || !IsWindowEnabled(h)) return false;
      raise_clicked(d);
      return true;
    }
    case VK_ESCAPE:
      if (shift) return false;
      SendMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
  }
  return false;
}
