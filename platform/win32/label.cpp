/*
 * Implements the label control. The window itself stores only a font handle; colour, alignment and
 * cursor are looked up in the layout by control id. Changes of text or font invalidate the label,
 * and the next WM_PAINT draws it whole.
 */
#include "window.h"

const char label_class[] = "VeltraneLabel";

static void paint(HWND h) {
  const UnitLayout* u = unit_layout(GetDlgCtrlID(h));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // The extra bytes at offset 0 hold the font that WM_SETFONT stored; the old font goes back
  // before EndPaint.
  HGDIOBJ old_font = SelectObject(dc, (HGDIOBJ)GetWindowLongPtrA(h, 0));
  SetTextColor(dc, u->text_colour);
  SetBkMode(dc, TRANSPARENT);
  Text t = window_text(h);
  // Centred text wider than the label starts left of it and is clipped on
  // both sides.
  DrawTextA(
      dc, t.c_str(), (int)t.size(), &r,
      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (u->align == Align::centre ? DT_CENTER : DT_LEFT));
  SelectObject(dc, old_font);
  EndPaint(h, &ps);
}

static LRESULT CALLBACK label_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT:
      paint(h);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done, since paint fills the whole client area; erasing here too
      // would flicker.
      return 1;
    case WM_SETTEXT: {
      // DefWindowProcA stores the new text, which window_text reads back when painting, so it must
      // run before the repaint.
      LRESULT r = DefWindowProcA(h, m, w, l);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_SETFONT:
      SetWindowLongPtrA(h, 0, (LONG_PTR)w);
      if (l) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrA(h, 0);
    case WM_SETCURSOR:
      if (LOWORD(l) == HTCLIENT && unit_layout(GetDlgCtrlID(h))->hand_cursor) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        // TRUE ends the cursor handling; going on to DefWindowProcA would put the class arrow
        // back.
        return TRUE;
      }
      break;
    case WM_LBUTTONUP:
      raise_left_button_released(GetDlgCtrlID(h), LOWORD(l), HIWORD(l));
      break;
  }
  return DefWindowProcA(h, m, w, l);
}

void register_label_class(HINSTANCE instance) {
  WNDCLASSA c = {};
  c.lpfnWndProc = label_proc;
  // Room for the one handle kept at offset 0; it reads as null until WM_SETFONT arrives.
  c.cbWndExtra = sizeof(HFONT);
  c.hInstance = instance;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.lpszClassName = label_class;
  RegisterClassA(&c);
}
