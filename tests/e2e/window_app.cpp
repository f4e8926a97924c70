// A small program on the real window units, with handlers that write each
// event as a line to events.txt in the current folder.
//   window_app                   the window
//   window_app refuse CAPTION    a hook refuses to create the window with
//                                that caption, as a system out of window
//                                resources would
//   window_app close-in-created  created posts a close request
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "platform/program.h"
#include "platform/shell.h"
#include "platform/window_units.h"

enum : Unit { counter = 1, zip, tick, folder, browse, hold, plain };

static void log_line(const char* format, ...) {
  FILE* f = fopen("events.txt", "ab");
  va_list args;
  va_start(args, format);
  vfprintf(f, format, args);
  va_end(args);
  fputs("\n", f);
  fclose(f);
}

static const char* refused;
static bool close_in_created;

static LRESULT CALLBACK refuse_creation(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    const char* name = ((CBT_CREATEWNDA*)l)->lpcs->lpszName;
    if (name && !strcmp(name, refused)) return 1;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

static DWORD WINAPI hand_over_caption(void*) {
  post_caption(counter, "from the thread");
  return 0;
}

static void created() {
  log_line("created");
  CloseHandle(CreateThread(nullptr, 0, hand_over_caption, nullptr, 0, nullptr));
  if (close_in_created) window_close();
  log_line("created end");
}

static void released(int x, int y, int keys) { log_line("released %d %d %d", x, y, keys); }

static void tick_clicked() { log_line("clicked tick %d", checked(tick) ? 1 : 0); }

static void browse_clicked() { log_line("browse [%s]", browse_for_folder("pick").c_str()); }

// Holds the window open until the box is ticked, then asks for a close
// that has to wait until the hold ends.
static void hold_clicked() {
  window_hold_close(true);
  log_line("holding");
  while (!checked(tick)) delay_with_events(20);
  window_close();
  delay_with_events(100);
  log_line("released hold, title [%s]", caption(main_window).c_str());
  window_hold_close(false);
}

static void plain_clicked() {
  log_line("box %d", message_box("问题", mb_yes_no | mb_icon_question));
  log_line("box %d", message_box("注意", mb_icon_exclamation, "标题"));
}

static void progress(int) {}

// Each unit's rectangle on a line of its own, as in the installer's layout.
// clang-format off
static const UnitLayout units[] = {
    {.name = "counter", .kind = UnitKind::label,
     .x = 10, .y = 10, .width = 121, .height = 23,
     .caption = "获取中…", .text_colour = rgb(255, 0, 0), .align = Align::centre,
     .left_button_released = released},
    {.name = "zip", .kind = UnitKind::zip_unit,
     .x = 10, .y = 10, .width = 26, .height = 26,
     .visible = false, .progress = progress},
    {.name = "tick", .kind = UnitKind::check_box,
     .x = 10, .y = 40, .width = 120, .height = 22,
     .caption = "tick", .tab_stop = true, .clicked = tick_clicked},
    {.name = "folder", .kind = UnitKind::edit_box,
     .x = 10, .y = 70, .width = 200, .height = 24,
     .caption = "C:\\x", .tab_stop = true},
    {.name = "browse", .kind = UnitKind::push_button,
     .x = 220, .y = 70, .width = 70, .height = 24,
     .caption = "browse", .align = Align::centre, .tab_stop = true, .default_button = true,
     .clicked = browse_clicked},
    {.name = "hold", .kind = UnitKind::push_button,
     .x = 10, .y = 110, .width = 70, .height = 30,
     .caption = "hold", .align = Align::centre, .tab_stop = true, .clicked = hold_clicked},
    {.name = "plain", .kind = UnitKind::push_button,
     .x = 90, .y = 110, .width = 70, .height = 30,
     .caption = "plain", .align = Align::centre, .tab_stop = true, .clicked = plain_clicked},
};
// clang-format on

static const Unit focus_order[] = {plain, hold, browse, folder, tick};
static const WindowLayout layout = {
    .title = "window_app",
    .width = 320,
    .height = 200,
    .units = units,
    .unit_count = sizeof units / sizeof units[0],
    .focus_order = focus_order,
    .focus_count = sizeof focus_order / sizeof focus_order[0],
    .created = created,
};

int program_entry() {
  if (__argc > 2 && !strcmp(__argv[1], "refuse")) {
    refused = __argv[2];
    SetWindowsHookExA(WH_CBT, refuse_creation, nullptr, GetCurrentThreadId());
  }
  close_in_created = __argc > 1 && !strcmp(__argv[1], "close-in-created");
  rt_runtime_start();
  rt_load_start_window(layout);
  rt_message_loop();
  log_line("loop ended");
  return 0;
}
