#include "main_window.h"

void on_install_clicked() {}

void on_extract_progress(int) {}
