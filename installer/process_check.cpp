#include "../platform/processes.h"
#include "routines.h"

bool is_process_running(const Text& name) {
  ProcessSnapshot snapshot;
  if (!snapshot) return false;
  ProcessEntry entry;
  bool ok = snapshot.first(&entry);
  Text key = to_lower(name);
  for (; ok; ok = snapshot.next(&entry)) {
    // The system may fill the whole field without a closing NUL.
    if (to_lower(to_text(entry.exe_file, sizeof entry.exe_file)) == key) return true;
  }
  return false;
}
