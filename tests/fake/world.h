// The scripted platform: every platform operation works on this in-memory
// world and is written to its record. A test sets the world up, raises an
// event and reads the world and the record afterwards.
#pragma once
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/text.h"
#include "platform/window_units.h"

namespace fake {

std::string bytes_of(const Text& t);

// The key of the folder that holds the entry of this key; "" for a root.
std::string parent_key(const std::string& key);

// The world's names of a registry path: the root and key path, the value.
std::pair<std::string, std::string> registry_names(RegistryRoot root, const std::string& path);

struct Call {
  std::string name;
  std::vector<std::string> args;
  bool operator==(const Call&) const = default;
};
// How a test's failure shows a call: name(arg, arg).
void PrintTo(const Call& call, std::ostream* out);

// A file or a folder. A read-only file refuses writes and deletion; a
// read-only folder refuses new entries (access denied). A locked file is held
// open by another program that shares nothing.
struct Entry {
  bool folder = false;
  std::string bytes;
  bool read_only = false;
  bool locked = false;
};

struct Drive {
  bool read_only = false;
  bool full = false;  // no byte can be written; empty files can be made
};

enum RegistryType { reg_sz = 1, reg_expand_sz = 2, reg_dword = 4 };

struct RegistryValue {
  int type;
  std::string data;  // REG_SZ: the text and its NUL
};

struct Shortcut {
  std::string target, description, arguments, working_folder;
};

struct UnitState {
  std::string text;  // caption, or the content of an edit box
  int selection_length = 0;
  bool checked = false;
  bool disabled = false;
  bool visible = true;
};

// A message box as it was shown, with the units as they stood behind it (by
// unit; empty when no window existed).
struct Box {
  std::string text, caption;
  int style;
  std::vector<UnitState> units;
};

// Something the user or the system does while the installer dispatches.
typedef std::function<void()> Event;
Event click(Unit u);  // dropped when the unit is disabled; a check box toggles first
Event release(Unit u, int x = 5, int y = 5, int key_flags = 0);
Event user_close();    // the close box: refused while held
Event posted_close();  // window_close() from elsewhere

struct World {
  // Files. Keys are full paths in a normal form (see key_of).
  std::map<std::string, Entry> entries;
  std::map<char, Drive> drives;  // lower-case letters
  std::string current_folder;
  struct OpenFile {
    std::string key;
    size_t position;
  };
  std::map<int, OpenFile> open_files;
  int next_file_number = 1;
  bool deletes_fail = false;  // another program holds every file open, not sharing its deletion

  // Registry: "root:key path" in lower case -> value name in lower case.
  std::map<std::string, std::map<std::string, RegistryValue>> registry;
  bool registry_refuses_writes = false;
  std::map<std::string, std::string> environment;  // names in lower case

  // Processes: each name is copied into exe_file as it stands, with a NUL
  // after it when it is shorter than the field.
  std::vector<std::string> processes;
  bool snapshot_fails = false;
  bool first_fails = false;
  int next_fails_at = -1;  // index of the entry whose process_next fails
  int live_snapshots = 0;

  // Shell.
  std::string desktop, temp;
  std::deque<std::string> folder_answers;     // "" when none is left
  std::deque<int> shortcut_answers;           // forced results; then saved for real
  std::map<std::string, Shortcut> shortcuts;  // by key of the saved file
  std::vector<std::string> started, opened;

  std::string http_body;

  bool thread_start_fails = false;
  std::vector<std::pair<void (*)(void*), void*>> threads;  // started, not yet run

  // ZIP: with nothing set every entry of the archive is written.
  bool zip_fails_before_count = false;
  int zip_fails_at_entry = -1;
  std::vector<std::string> zip_entries;

  // The window.
  const WindowLayout* layout = nullptr;
  bool window_exists = false, window_shown = false;
  bool close_requested = false, close_held = false;
  std::vector<UnitState> units;  // by unit; 0 is the main window
  Unit focus = 0;
  std::vector<std::pair<Unit, std::string>> posted_captions;
  std::deque<int> box_answers;  // when none is left: OK, or No for Yes/No
  std::vector<Box> boxes;
  int pauses = 0;
  std::vector<std::vector<Event>> pause_events;  // [i]: inside pause i
  std::vector<std::vector<Event>> box_events;    // [i]: inside box i
  std::vector<Event> loop_events;

  std::vector<Call> calls;

  void reset();

  // Set-up helpers; paths as the installer would write them.
  void add_drive(char letter, Drive drive = Drive());
  void remove_drive(char letter);
  void add_folder(const std::string& path);  // with its parents
  void add_file(const std::string& path, const std::string& bytes);
  Entry* entry(const std::string& path);
  void set_registry(const std::string& path, int type, const std::string& data);
  const RegistryValue* registry_value(const std::string& path);
  const Shortcut* shortcut(const std::string& path);

  // The normal form of a path, as Windows resolves it in code page 936:
  // "c:\a\b" with ASCII letters lowered, doubled separators counted once, a
  // slash taken for a backslash, "." and ".." as steps and relative paths
  // taken from the current folder; "" when it names nothing.
  std::string key_of(const std::string& path) const;

  // Opens the main window of the layout, then forgets what that recorded.
  void open(const WindowLayout& layout);
  void run_threads();
  void dispatch(std::vector<Event> events);
  void destroy_window();

  // Helpers for reading the record.
  void record(const char* name, std::vector<std::string> args = {});
  std::vector<Call> calls_of(const std::string& name) const;
  std::vector<std::string> call_names() const;
  std::vector<std::string> captions_set(Unit u) const;
};

extern World world;

}  // namespace fake
