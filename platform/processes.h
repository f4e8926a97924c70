// A snapshot of the system's processes (Tool Help).
#pragma once

struct ProcessEntry {
  char exe_file[260];  // as the system fills it; may lack a NUL
};

// nullptr when no snapshot can be taken.
void* process_snapshot();
bool process_first(void* snapshot, ProcessEntry* entry);
bool process_next(void* snapshot, ProcessEntry* entry);
void process_snapshot_close(void* snapshot);
