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

// A snapshot that closes itself on every road out of its scope; false when
// none could be taken.
class ProcessSnapshot {
 public:
  ProcessSnapshot() : snapshot_(process_snapshot()) {}
  ~ProcessSnapshot() {
    if (snapshot_) process_snapshot_close(snapshot_);
  }
  ProcessSnapshot(const ProcessSnapshot&) = delete;
  ProcessSnapshot& operator=(const ProcessSnapshot&) = delete;

  explicit operator bool() const { return snapshot_ != nullptr; }
  bool first(ProcessEntry* entry) { return process_first(snapshot_, entry); }
  bool next(ProcessEntry* entry) { return process_next(snapshot_, entry); }

 private:
  void* snapshot_;
};
