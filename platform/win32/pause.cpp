/*
 * Keeps the window responsive during a pause.
 */
#include "window.h"

void delay_with_events(int ms) {
  DWORD start = GetTickCount();
  bool quit = false;
  WPARAM quit_code = 0;
  MSG m;
  // The unsigned difference survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
  while (GetTickCount() - start <= (DWORD)ms) {
    while (!quit && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        quit = true;
        quit_code = m.wParam;
      } else {
        dispatch(m);
      }
    }
  }
  // The quit message belongs to the message loop.
  if (quit) PostQuitMessage((int)quit_code);
}
