/*
 * Lists processes by executable name from a snapshot taken at one moment, so later starts and
 * exits do not show. Call process_snapshot, then process_first, then process_next until it gives
 * false, and finally process_snapshot_close.
 */
#include "../processes.h"

#include <string.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <tlhelp32.h>

static_assert(sizeof(PROCESSENTRY32::szExeFile) == sizeof(ProcessEntry::exe_file),
              "the name field is copied whole");

void* process_snapshot() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
  // The system reports failure as INVALID_HANDLE_VALUE, which is not null; callers get null
  // instead.
  return snapshot == INVALID_HANDLE_VALUE ? nullptr : snapshot;
}

// On false the caller's entry is left untouched.
static bool take_entry(BOOL ok, const PROCESSENTRY32& system_entry, ProcessEntry* entry) {
  if (!ok) return false;
  memcpy(entry->exe_file, system_entry.szExeFile, sizeof entry->exe_file);
  return true;
}

bool process_first(void* snapshot, ProcessEntry* entry) {
  PROCESSENTRY32 system_entry = {};
  // The system refuses the structure unless its size is filled in beforehand.
  system_entry.dwSize = sizeof system_entry;
  return take_entry(Process32First(snapshot, &system_entry), system_entry, entry);
}

bool process_next(void* snapshot, ProcessEntry* entry) {
  PROCESSENTRY32 system_entry = {};
  system_entry.dwSize = sizeof system_entry;
  return take_entry(Process32Next(snapshot, &system_entry), system_entry, entry);
}

void process_snapshot_close(void* snapshot) { CloseHandle(snapshot); }
