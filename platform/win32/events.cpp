/*
 * Finds a unit's row in the loaded layout and calls the handler bound there. Unit numbers start at
 * 1, and an event for a number out of range or a row without a handler is dropped.
 */
#include "../zip.h"
#include "window.h"

const UnitLayout* unit_layout(Unit u) {
  const WindowLayout* layout = platform.loaded_layout;
  if (!layout || u < 1 || u > layout->unit_count) return nullptr;
  return &layout->units[u - 1];
}

int zip_extract(Unit zip_unit, const Text& archive, const Text& folder) {
  const UnitLayout* l = unit_layout(zip_unit);
  return zip_extract(archive, folder, l ? l->progress : nullptr);
}

void raise_clicked(Unit u) {
  const UnitLayout* l = unit_layout(u);
  if (l && l->clicked) l->clicked();
}

void raise_left_button_released(Unit u, int x, int y) {
  const UnitLayout* l = unit_layout(u);
  if (!l || !l->left_button_released) return;
  // GetKeyState is negative while the key is down.
  int keys = (GetKeyState(VK_CONTROL) < 0 ? key_ctrl : 0) |
             (GetKeyState(VK_SHIFT) < 0 ? key_shift : 0) | (GetKeyState(VK_MENU) < 0 ? key_alt : 0);
  l->left_button_released(x, y, keys);
}
