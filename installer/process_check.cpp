#include "../platform/processes.h"
#include "routines.h"

bool is_process_running(const Text& name) {
  void* snapshot = process_snapshot();
  if (!snapshot) return false;
  ProcessEntry entry;
  bool ok = process_first(snapshot, &entry);
  Text key = to_lower(name);
  for (; ok; ok = process_next(snapshot, &entry)) {
    // The system may fill the whole field without a closing NUL.
    if (to_lower(to_text(entry.exe_file, sizeof entry.exe_file)) == key) {
      process_snapshot_close(snapshot);
      return true;
    }
  }
  process_snapshot_close(snapshot);
  return false;
}
