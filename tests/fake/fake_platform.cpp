// The scripted platform: the platform headers over an in-memory world.
#include "platform/window_units.h"

void rt_runtime_start() {}
void rt_load_start_window(const WindowLayout&) {}
void rt_message_loop() {}
