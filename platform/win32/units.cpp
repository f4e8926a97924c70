/*
 * Reads and changes the units through their windows. The functions that take a Unit go through
 * unit_window, whose null answer makes writes do nothing and reads give empty or false. They work
 * by window messages, so a call from another thread would wait for the window's thread;
 * post_caption exists for that case.
 */
#include <stdlib.h>

#include "window.h"

HWND unit_window(Unit u) {
  if (!platform.main_hwnd) return nullptr;
  return u == main_window ? platform.main_hwnd : GetDlgItem(platform.main_hwnd, u);
}

Text window_text(HWND h) {
  if (!h) return Text();
  int n = GetWindowTextLengthA(h);
  char* buffer = (char*)malloc(n + 1);
  if (!buffer) return Text();
  int got = GetWindowTextA(h, buffer, n + 1);
  // The length reported earlier may exceed the real one, so the count actually copied decides.
  Text t(buffer, got > 0 ? got : 0);
  free(buffer);
  return t;
}

Text caption(Unit u) { return window_text(unit_window(u)); }

void set_caption(Unit u, const Text& t) {
  if (HWND h = unit_window(u)) SetWindowTextA(h, t.c_str());
}

// The content of an edit box is its window text, so the caption functions serve for both.
Text content(Unit u) { return caption(u); }

void set_content(Unit u, const Text& t) { set_caption(u, t); }

void set_selected_length(Unit u, int n) {
  HWND h = unit_window(u);
  if (!h) return;
  // The selection starts at the start of the text.
  SendMessageA(h, EM_SETSEL, 0, n);
  SendMessageA(h, EM_SCROLLCARET, 0, 0);
}

bool checked(Unit u) {
  HWND h = unit_window(u);
  return h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void set_disabled(Unit u, bool disabled) {
  if (HWND h = unit_window(u)) EnableWindow(h, !disabled);
}

void unit_refresh(Unit u) {
  // Paints pending changes at once instead of waiting for the message loop, so a new caption shows
  // even during long work.
  if (HWND h = unit_window(u)) UpdateWindow(h);
}

void unit_set_focus(Unit u) {
  if (HWND h = unit_window(u)) SetFocus(h);
}
