#include "main_window.h"

void on_license_label_released(int, int, int) {}

void on_notes_label_released(int, int, int) {}
