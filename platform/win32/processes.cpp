#include "../processes.h"

#include <windows.h>

void* process_snapshot() { return nullptr; }
bool process_first(void*, ProcessEntry*) { return false; }
bool process_next(void*, ProcessEntry*) { return false; }
void process_snapshot_close(void*) {}
