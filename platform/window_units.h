// The window units: one main window with its controls, built from a constant
// layout, its events, the message loop, message boxes and pauses.
#pragma once
#include "text.h"

// A unit is named by its place in the layout, counted from 1; it is also the
// control id of its window. 0 is the main window itself.
typedef int Unit;
const Unit main_window = 0;

enum class UnitKind { label, edit_box, push_button, check_box, zip_unit };
enum class Align { left, centre };

// A text colour as Windows takes it, 0x00BBGGRR; made by rgb() alone, so that
// no one writes the bytes in the other order.
enum Colour : unsigned long {};
constexpr Colour rgb(unsigned char red, unsigned char green, unsigned char blue) {
  return Colour(red | green << 8 | (unsigned long)blue << 16);
}

// A row of the layout. Name the fields of a row (designated initializers);
// those left out take the defaults below.
struct UnitLayout {
  const char* name;
  UnitKind kind;
  int x, y, width, height;   // client coordinates of the main window
  const char* caption = "";  // caption, or the content of an edit box
  Colour text_colour = rgb(0, 0, 0);
  Align align = Align::left;
  bool hand_cursor = false;
  bool tab_stop = false;
  bool default_button = false;  // Enter raises its clicked while it is enabled
  bool visible = true;
  void (*clicked)() = nullptr;
  void (*left_button_released)(int x, int y, int key_flags) = nullptr;
  void (*progress)(int percent) = nullptr;
};

struct WindowLayout {
  const char* title;
  int width, height;  // outer size
  const UnitLayout* units;
  int unit_count;
  const Unit* focus_order;  // Tab walks it forward, Shift+Tab backward
  int focus_count;
  void (*created)() = nullptr;
};

// Key flags of left_button_released.
const int key_ctrl = 1, key_shift = 2, key_alt = 4;

// Start of the program: COM for this thread, the current folder made the
// executable's own folder.
void rt_runtime_start();
// Creates the main window hidden and its units, raises created, then shows
// and activates it. When the window cannot be created it shows the fatal
// error box and ends the process with exit code -1.
void rt_load_start_window(const WindowLayout& layout);
// Dispatches messages until the last window is gone.
void rt_message_loop();

// Properties. Reading a unit that does not exist gives "" or false; writing
// one does nothing.
Text caption(Unit u);
void set_caption(Unit u, const Text& t);
Text content(Unit u);  // edit box
void set_content(Unit u, const Text& t);
void set_selected_length(Unit u, int n);
bool checked(Unit u);
void set_disabled(Unit u, bool disabled);
void unit_refresh(Unit u);
void unit_set_focus(Unit u);

// Hands a caption to the user-interface thread from any thread; it is set
// when that thread next dispatches messages, or dropped when the main window
// no longer exists.
void post_caption(Unit u, Text&& caption);

// Posts a close request for the main window; the loop carries it out later.
void window_close();
// While held, the main window refuses every user close and keeps a posted
// close request until it is let go. Holds nest: each true is let go by one
// false.
void window_hold_close(bool hold);

// Button indices that message_box gives back.
enum { box_ok, box_cancel, box_abort, box_retry, box_ignore, box_yes, box_no };
// Styles passed through to Windows; combined with |.
enum BoxStyle : unsigned {
  mb_ok = 0,
  mb_yes_no = 0x4,
  mb_icon_question = 0x20,
  mb_icon_exclamation = 0x30,
};
constexpr BoxStyle operator|(BoxStyle a, BoxStyle b) { return BoxStyle((unsigned)a | b); }
// No owner, modal for the whole thread; no caption shows "信息：".
int message_box(const Text& text, BoxStyle style, const Text& caption = Text());

// Returns once more than ms milliseconds have passed on the tick counter,
// dispatching every pending message meanwhile.
void delay_with_events(int ms);

// zip_extract of platform/zip.h, raising progress of the ZIP unit.
int zip_extract(Unit zip_unit, const Text& archive, const Text& folder);
