// The two places that dispatch the user-interface thread's messages: the
// message loop and the pause.
#include "window.h"

void dispatch(const MSG& m) {
  if (pre_translate(m)) return;
  TranslateMessage(&m);
  DispatchMessageA(&m);
}

void rt_message_loop() {
  if (!platform.main_hwnd) return;
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) dispatch(m);
}

void delay_with_events(int ms) {
  DWORD start = GetTickCount();
  bool quit = false;
  WPARAM quit_code = 0;
  MSG m;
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
