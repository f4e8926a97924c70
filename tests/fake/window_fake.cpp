// The main window and its units as state; pauses and message boxes dispatch
// the events a test queued for them.
#include "platform/window_units.h"
#include "platform/zip.h"
#include "world.h"

using namespace fake;

// Accepts unit 0, the main window, as well as the layout's units. Nothing exists once the window
// is destroyed, although world.units keeps its last state.
static bool exists(Unit u) { return world.window_exists && u >= 0 && u < (int)world.units.size(); }

void rt_runtime_start() { world.record("rt_runtime_start"); }

void rt_load_start_window(const WindowLayout& layout) {
  world.record("rt_load_start_window");
  // Only the address is kept, so the layout must outlive its use by clicks, releases and
  // zip_extract.
  world.layout = &layout;
  // One place more than the layout has units: index 0 is the main window, and layout.units[i]
  // becomes unit i + 1.
  world.units.assign(layout.unit_count + 1, UnitState());
  world.units[0].text = layout.title;
  for (int i = 0; i < layout.unit_count; i++) {
    world.units[i + 1].text = layout.units[i].caption;
    world.units[i + 1].visible = layout.units[i].visible;
  }
  world.window_exists = true;
  world.focus = 0;
  if (layout.created) layout.created();
  // The created handler can pump events through a pause or a message box, and a close carried out
  // there destroys the window before it was shown.
  if (!world.window_exists) return;
  world.window_shown = true;
  // Focus is chosen after created has run, so units it disabled are passed over and a focus it set
  // is kept. If no unit qualifies, focus stays 0.
  for (int i = 0; i < layout.focus_count && !world.focus; i++) {
    Unit u = layout.focus_order[i];
    if (!world.units[u].disabled && world.units[u].visible) world.focus = u;
  }
}

void rt_message_loop() {
  world.record("rt_message_loop");
  if (!world.window_exists) return;
  // The events are handled in a single dispatch and the loop then returns, even if the window
  // still exists. Events that a handler adds to loop_events meanwhile aren't run by this call.
  auto events = std::move(world.loop_events);
  world.loop_events.clear();
  world.dispatch(std::move(events));
}

Text caption(Unit u) {
  world.record("caption", {std::to_string(u)});
  return exists(u) ? Text(world.units[u].text.c_str()) : Text();
}

void set_caption(Unit u, const Text& t) {
  world.record("set_caption", {std::to_string(u), bytes_of(t)});
  if (exists(u)) world.units[u].text = bytes_of(t);
}

// Reads the same field as caption; the two differ only in the name they record.
Text content(Unit u) {
  world.record("content", {std::to_string(u)});
  return exists(u) ? Text(world.units[u].text.c_str()) : Text();
}

void set_content(Unit u, const Text& t) {
  world.record("set_content", {std::to_string(u), bytes_of(t)});
  if (!exists(u)) return;
  world.units[u].text = bytes_of(t);
  world.units[u].selection_length = 0;
}

void set_selected_length(Unit u, int n) {
  world.record("set_selected_length", {std::to_string(u), std::to_string(n)});
  if (exists(u)) world.units[u].selection_length = n;
}

bool checked(Unit u) {
  world.record("checked", {std::to_string(u)});
  return exists(u) && world.units[u].checked;
}

void set_disabled(Unit u, bool disabled) {
  world.record("set_disabled", {std::to_string(u), disabled ? "true" : "false"});
  if (exists(u)) world.units[u].disabled = disabled;
}

void unit_refresh(Unit u) { world.record("unit_refresh", {std::to_string(u)}); }

void unit_set_focus(Unit u) {
  world.record("unit_set_focus", {std::to_string(u)});
  if (exists(u)) world.focus = u;
}

// The unit's text doesn't change until the next dispatch delivers the caption.
void post_caption(Unit u, Text&& caption) {
  world.record("post_caption", {std::to_string(u), bytes_of(caption)});
  world.posted_captions.push_back({u, bytes_of(caption)});
}

// Only leaves a request. The window goes at the end of a dispatch, so the handler that called this
// still runs on with its window.
void window_close() {
  world.record("window_close");
  if (world.window_exists) world.close_requested = true;
}

// Ending a hold doesn't close the window by itself. A request made meanwhile is kept and carried
// out by the next dispatch.
void window_hold_close(bool hold) {
  world.record("window_hold_close", {hold ? "true" : "false"});
  world.close_held = hold;
}

int message_box(const Text& text, BoxStyle style, const Text& caption) {
  world.record("message_box", {bytes_of(text), std::to_string(style), bytes_of(caption)});
  // The units are copied before the events run, so the box shows the window as it stood when the
  // box opened.
  world.boxes.push_back(Box{bytes_of(text), bytes_of(caption), (int)style,
                            world.window_exists ? world.units : std::vector<UnitState>()});
  // The index is taken before dispatching, as a handler may open another box and lengthen the
  // list. That inner box also takes its answer first, because this one reads the queue only
  // afterwards.
  size_t i = world.boxes.size() - 1;
  world.dispatch(i < world.box_events.size() ? std::move(world.box_events[i])
                                             : std::vector<Event>());
  if (!world.box_answers.empty()) {
    int answer = world.box_answers.front();
    world.box_answers.pop_front();
    return answer;
  }
  // The low four bits of the style select the buttons; the icon bits above them are masked off.
  return (style & 0xF) == mb_yes_no ? box_no : box_ok;
}

void delay_with_events(int ms) {
  world.record("delay_with_events", {std::to_string(ms)});
  // No time passes. The number is used up before the dispatch, so a pause made inside one of its
  // events gets the next number and its own events.
  size_t i = world.pauses++;
  world.dispatch(i < world.pause_events.size() ? std::move(world.pause_events[i])
                                               : std::vector<Event>());
}

int zip_extract(Unit zip_unit, const Text& archive, const Text& folder) {
  world.record("zip_extract", {std::to_string(zip_unit), bytes_of(archive), bytes_of(folder)});
  const WindowLayout* l = world.layout;
  // The bounds come from the layout and not from exists, so progress still reaches its handler
  // after the window is destroyed. A unit outside 1 to unit_count gets a null handler, which
  // report skips.
  bool bound = l && zip_unit >= 1 && zip_unit <= l->unit_count;
  return zip_extract(archive, folder, bound ? l->units[zip_unit - 1].progress : nullptr);
}
