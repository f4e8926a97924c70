// Inside the platform: the main window and its units, shared by the files
// that build, steer and dispatch them.
#pragma once
#include <windows.h>

#include "../window_units.h"
#include "state.h"

// The window of a unit: the main window for 0, the child with the unit as its
// control id otherwise; null for a unit without a window.
HWND unit_window(Unit u);
// The unit's row of the loaded layout, or null.
const UnitLayout* unit_layout(Unit u);
Text window_text(HWND h);

// The units' events, raised to the handlers the layout binds; nothing when
// none is bound.
void raise_clicked(Unit u);
void raise_left_button_released(Unit u, int x, int y);

// The window class of the labels, which paint themselves.
extern const char label_class[];
void register_label_class(HINSTANCE instance);

// Tab, Enter and Esc for the main window, before the focused control sees
// them; true when the key goes no further.
bool pre_translate(const MSG& m);
// Pre-translates, translates and dispatches one message.
void dispatch(const MSG& m);
