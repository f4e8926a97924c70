/*
 * Implements the window units without any windows: reads give empty or false, writes do nothing, a
 * message box answers box_ok at once and a pause returns immediately. Only raise_progress does
 * real work, calling the handler in the layout.
 */
#include "events.h"

#include <windows.h>

void rt_runtime_start() {}
void rt_load_start_window(const WindowLayout&) {}
void rt_message_loop() {}
Text caption(Unit) { return Text(); }
void set_caption(Unit, const Text&) {}
Text content(Unit) { return Text(); }
void set_content(Unit, const Text&) {}
void set_selected_length(Unit, int) {}
bool checked(Unit) { return false; }
void set_disabled(Unit, bool) {}
void unit_refresh(Unit) {}
void unit_set_focus(Unit) {}
void post_caption(Unit, Text&&) {}
void window_close() {}
void window_hold_close(bool) {}
int message_box(const Text&, int, const Text&) { return box_ok; }
void delay_with_events(int) {}

// While this is null, raise_progress does nothing.
const WindowLayout* loaded_layout = nullptr;

void raise_progress(Unit u, int percent) {
  // Units count from 1, rows from 0: unit 1 is row 0, and the main window, 0, has no row.
  if (!loaded_layout || u < 1 || u > loaded_layout->unit_count) return;
  if (auto* handler = loaded_layout->units[u - 1].progress) handler(percent);
}
