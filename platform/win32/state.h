// Everything the platform keeps from one call to the next, in one place.
#pragma once
#include <windows.h>

#include <atomic>

#include "../window_units.h"

struct PlatformState {
  // The main window; rt_load_start_window sets these up.
  const WindowLayout* loaded_layout = nullptr;
  HWND main_hwnd = nullptr;  // null before the window is made and once it is gone
  // Where post_caption sends; null from the window's destruction on. The one
  // field that other threads read.
  std::atomic<HWND> caption_target{nullptr};
  int holds = 0;               // window_hold_close(true) not yet let go
  bool close_waiting = false;  // a close request came while held
  HWND last_focus = nullptr;   // where the focus goes when the window is activated

  // Files opened by number: slot i holds file number i + 1.
  HANDLE open_files[16] = {};
};

inline PlatformState platform;
