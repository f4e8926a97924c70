#include "main_window.h"

void on_main_window_created() {}
