// Processes, the shell, HTTP and the worker thread.
#include <string.h>

#include "platform/http.h"
#include "platform/processes.h"
#include "platform/shell.h"
#include "platform/thread.h"
#include "world.h"

using namespace fake;

// Holds its own copy of the process names, so changes to world.processes during a walk don't
// disturb it.
struct Snapshot {
  std::vector<std::string> names;
  size_t next = 0;
};

// The caller owns the result and gives it back through process_snapshot_close. The live_snapshots
// count rises here and falls there, so a test can see whether each one was closed; a failed call
// isn't counted.
void* process_snapshot() {
  world.record("process_snapshot");
  if (world.snapshot_fails) return nullptr;
  world.live_snapshots++;
  return new Snapshot{world.processes};
}

// Like the system, leaves what the field held after the name's NUL.
static bool fill(Snapshot* s, ProcessEntry* entry) {
  // process_first comes through here too, so next_fails_at = 0 makes the first entry fail as well.
  // On failure neither the index nor the entry changes.
  if (s->next >= s->names.size() || (int)s->next == world.next_fails_at) return false;
  const std::string& name = s->names[s->next++];
  // A name shorter than the field is copied with its NUL. One that is as long as the field or
  // longer fills it completely and leaves no NUL, so the reader must limit its own scan.
  size_t n = name.size() < sizeof entry->exe_file ? name.size() + 1 : sizeof entry->exe_file;
  memcpy(entry->exe_file, name.c_str(), n);
  return true;
}

bool process_first(void* snapshot, ProcessEntry* entry) {
  world.record("process_first");
  Snapshot* s = (Snapshot*)snapshot;
  // Rewinding comes before the failure check, so a walk can be started again on the same snapshot.
  s->next = 0;
  return !world.first_fails && fill(s, entry);
}

bool process_next(void* snapshot, ProcessEntry* entry) {
  world.record("process_next");
  return fill((Snapshot*)snapshot, entry);
}

void process_snapshot_close(void* snapshot) {
  world.record("process_snapshot_close");
  world.live_snapshots--;
  // The cast back to the real type is needed for delete to run the destructor that frees the
  // names.
  delete (Snapshot*)snapshot;
}

// Each call uses up one queued answer. An empty queue gives an empty text.
Text browse_for_folder(const Text& prompt) {
  world.record("browse_for_folder", {bytes_of(prompt)});
  if (world.folder_answers.empty()) return Text();
  std::string answer = world.folder_answers.front();
  world.folder_answers.pop_front();
  return Text(answer.data(), answer.size());
}

Text special_folder_path(SpecialFolder which) {
  world.record("special_folder_path", {std::to_string(which)});
  if (which == folder_desktop) return Text(world.desktop.c_str());
  if (which == folder_temp) return Text(world.temp.c_str());
  return Text();
}

int create_shortcut(const Text& link, const Text& target, const Text& description,
                    const Text& arguments, const Text& working_folder) {
  world.record("create_shortcut", {bytes_of(link), bytes_of(target), bytes_of(description),
                                   bytes_of(arguments), bytes_of(working_folder)});
  std::string path = bytes_of(link);
  size_t separator = text_last_separator(link);
  std::string name = separator == text_npos ? path : path.substr(separator + 1);
  // Only the last component is searched for a dot: "D:\v1.0\tool" becomes "D:\v1.0\tool.lnk",
  // while "tool.exe" keeps its name.
  if (name.find('.') == std::string::npos) path += ".lnk";
  if (!world.shortcut_answers.empty()) {
    int answer = world.shortcut_answers.front();
    world.shortcut_answers.pop_front();
    // A forced answer other than 1 ends the call before anything is saved. A forced 1 goes on to
    // the checks below and can still fail there.
    if (answer != 1) return 0;
  }
  std::string key = world.key_of(path);
  Entry* e = world.entry(path);
  Entry* parent = nullptr;
  auto it = world.entries.find(parent_key(key));
  if (it != world.entries.end()) parent = &it->second;
  // An existing file is overwritten unless it is read-only; a folder of that name or a missing
  // parent folder refuses the link.
  if (key.empty() || !parent || !parent->folder || (e && (e->folder || e->read_only))) return 0;
  // The file gets marker bytes only. What the link points to is kept in world.shortcuts under the
  // same key.
  world.entries[key] = Entry{false, "shell link", false, false};
  world.shortcuts[key] = Shortcut{bytes_of(target), bytes_of(description), bytes_of(arguments),
                                  bytes_of(working_folder)};
  return 1;
}

void shell_execute(const Text& file) {
  world.record("shell_execute", {bytes_of(file)});
  world.started.push_back(bytes_of(file));
}

void open_with_shell(const Text& path) {
  world.record("open_with_shell", {bytes_of(path)});
  world.opened.push_back(bytes_of(path));
}

Bytes http_get(const Text& url) {
  world.record("http_get", {bytes_of(url)});
  return Bytes(world.http_body.data(), world.http_body.size());
}

// The entry doesn't run here: it waits in world.threads until run_threads is called. The parameter
// must therefore stay valid until then.
bool start_thread(void (*entry)(void*), void* parameter) {
  world.record("start_thread");
  if (world.thread_start_fails) return false;
  world.threads.push_back({entry, parameter});
  return true;
}
