#include "../thread.h"

#include <windows.h>

bool start_thread(void (*)(void*), void*) { return false; }
