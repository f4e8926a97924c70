#include "../zip.h"
#include "window.h"

const WindowLayout* loaded_layout = nullptr;

const UnitLayout* unit_layout(Unit u) {
  if (!loaded_layout || u < 1 || u > loaded_layout->unit_count) return nullptr;
  return &loaded_layout->units[u - 1];
}

void raise_progress(Unit u, int percent) {
  const UnitLayout* l = unit_layout(u);
  if (l && l->progress) l->progress(percent);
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
  int keys = (GetKeyState(VK_CONTROL) < 0 ? key_ctrl : 0) |
             (GetKeyState(VK_SHIFT) < 0 ? key_shift : 0) | (GetKeyState(VK_MENU) < 0 ? key_alt : 0);
  l->left_button_released(x, y, keys);
}
