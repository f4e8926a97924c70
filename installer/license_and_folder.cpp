#include "main_window.h"

void on_license_checkbox_clicked() {}

void on_browse_clicked() {}
