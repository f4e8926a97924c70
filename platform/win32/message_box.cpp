#include "window.h"

int message_box(const Text& text, BoxStyle style, const Text& caption) {
  const char* title = caption.empty() ? "信息：" : caption.c_str();
  int r = MessageBoxA(nullptr, text.c_str(), title, (UINT)style | MB_TASKMODAL);
  // IDOK 1 to IDNO 7 become the indices 0 to 6.
  return r >= IDOK && r <= IDNO ? r - IDOK : -1;
}
