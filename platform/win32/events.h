// Inside the platform: how the units' events reach the installer's handlers.
#pragma once
#include "../window_units.h"

// The layout of the loaded main window; set by rt_load_start_window.
extern const WindowLayout* loaded_layout;

// Raises progress of a unit of the loaded layout; nothing when none is bound.
void raise_progress(Unit u, int percent);
