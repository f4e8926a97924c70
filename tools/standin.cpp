// Stands in for a program of the product: a window titled with the file name
// it was started under and showing the folder it was started in, so that a
// test can see which program runs and where.
#include <windows.h>

static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(w, m, wp, lp);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const char* name = path;
  for (DWORD i = 0; i < n; i++) {
    if (IsDBCSLeadByte((BYTE)path[i]))
      i++;
    else if (path[i] == '\\')
      name = path + i + 1;
  }
  WNDCLASSA wc = {};
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "VeltraneStandIn";
  RegisterClassA(&wc);
  HWND w = CreateWindowA(wc.lpszClassName, name, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         320, 160, nullptr, nullptr, inst, nullptr);
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, folder);
  CreateWindowA("STATIC", folder, WS_CHILD | WS_VISIBLE, 8, 8, 300, 20, w, nullptr, inst, nullptr);
  ShowWindow(w, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
