/*
 * Holds the shared state behind the platform fakes and the rules for changing it. Paths and
 * registry names are first brought to a normal form, so that different spellings reach the same
 * map entry. Events are closures that a test queues; dispatch delivers posted captions, runs the
 * events and then carries out a close request that isn't held. Handlers run by an event can
 * dispatch again through a pause or a message box. A test calls reset first, sets up the world,
 * opens a layout and afterwards reads the state and the recorded calls.
 */
#include "world.h"

#include <ostream>
#include <utility>

namespace fake {

World world;

// Copies by length, so a NUL inside the text survives.
std::string bytes_of(const Text& t) { return std::string(t.c_str(), t.size()); }

// A machine with drives C and D, the installer in C:\Setup, a user's
// desktop and temporary folder, and a few processes of the system.
void World::reset() {
  *this = World();
  // This must be set before the folders are added: key_of gives "" while there is no current
  // folder, and add_folder would then do nothing.
  current_folder = "C:\\Setup";
  add_drive('C');
  add_drive('D');
  desktop = "C:\\Users\\Ann\\Desktop\\";
  temp = "C:\\Users\\Ann\\AppData\\Local\\Temp\\";
  add_folder(current_folder);
  add_folder(desktop);
  add_folder(temp);
  processes = {"[System Process]", "System", "explorer.exe", "svchost.exe"};
  zip_entries = {"Veltrane.exe", "Veltrane4.0更新说明.txt", "Veltrane使用协议.txt", "卸载.exe",
                 "Tessaline.exe"};
}

// ---------------------------------------------------------------- paths

static std::string lower_ascii(const std::string& s) {
  return bytes_of(to_lower(Text(s.data(), s.size())));
}

// The components of a path, split at backslashes and slashes. A GBK pair
// whose second byte is 0x5C is a character, not a separator; empty components
// and "." vanish, and ".." takes away the one before it.
static std::vector<std::string> components(const std::string& p) {
  Text t(p.data(), p.size());
  // Starts with one empty component so that back() is valid from the first byte.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < p.size(); i++) {
    if (text_pair_at(t, i)) {
      parts.back() += p.substr(i, 2);
      i++;
    } else if (p[i] == '\\' || p[i] == '/') {
      parts.emplace_back();
    } else {
      parts.back() += p[i];
    }
  }
  std::vector<std::string> kept;
  for (auto& s : parts) {
    // A ".." with nothing left to take away is dropped, so a path can't climb above its drive:
    // "\a\..\..\b" leaves just "b".
    if (s == ".." && !kept.empty())
      kept.pop_back();
    else if (!s.empty() && s != "." && s != "..")
      kept.push_back(s);
  }
  return kept;
}

std::string World::key_of(const std::string& path) const {
  if (path.empty() || current_folder.empty()) return "";
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return "";  // a share
  char drive;
  std::string rest;
  // Setting bit 0x20 lowers an ASCII capital, 'C' (0x43) to 'c' (0x63), so one range test covers
  // both cases.
  bool letter = (path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z';
  if (path.size() >= 2 && letter && path[1] == ':') {
    drive = (char)(path[0] | 0x20);
    rest = path.substr(2);
  } else if (path[0] == '\\') {
    // A path that starts at the root takes its drive from the current folder.
    drive = (char)(current_folder[0] | 0x20);
    rest = path;
  } else {
    // A relative path is resolved by one more call on the joined path: with "C:\Setup" as current
    // folder, "x\..\A.txt" gives "c:\setup\a.txt". The current folder must itself be a full path,
    // or this would call itself without end.
    return key_of(current_folder + "\\" + path);
  }
  std::string key(1, drive);
  key += ":";
  for (auto& c : components(rest)) key += "\\" + lower_ascii(c);
  return key;
}

std::string parent_key(const std::string& key) {
  // A component may hold a GBK pair ending in 0x5C.
  size_t last = text_last_separator(Text(key.data(), key.size()));
  // Repeated calls go from "c:\a\b" to "c:\a", then "c:" and finally "".
  return last == text_npos ? "" : key.substr(0, last);
}

void World::add_drive(char letter, Drive drive) {
  char d = (char)(letter | 0x20);
  drives[d] = drive;
  // The root needs a folder entry of its own, since can_create looks for the parent of "c:\a"
  // under "c:". Adding a drive again replaces its flags and keeps its entries.
  entries[std::string(1, d) + ":"].folder = true;
}

void World::remove_drive(char letter) {
  char d = (char)(letter | 0x20);
  drives.erase(d);
  // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
  for (auto it = entries.begin(); it != entries.end();)
    it = it->first[0] == d ? entries.erase(it) : std::next(it);
}

static void add_folders(const std::string& key) {
  // Stops at the two-character root, which add_drive makes, and does nothing for an empty key.
  // Folders that exist keep their read-only flag.
  for (std::string k = key; k.size() > 2; k = parent_key(k)) world.entries[k].folder = true;
}

void World::add_folder(const std::string& path) { add_folders(key_of(path)); }

// Writes straight into the map without the checks of can_create, so a test can place files on a
// read-only or full drive. A file already there is replaced and its flags are cleared.
void World::add_file(const std::string& path, const std::string& bytes) {
  std::string key = key_of(path);
  add_folders(parent_key(key));
  entries[key] = Entry{false, bytes, false, false};
}

// The pointer stays valid while other entries come and go, as map nodes don't move, but not after
// this entry is erased or the world is reset.
Entry* World::entry(const std::string& path) {
  auto it = entries.find(key_of(path));
  return it == entries.end() ? nullptr : &it->second;
}

// Expects the name of the saved file, including any ".lnk" that create_shortcut added.
const Shortcut* World::shortcut(const std::string& path) {
  auto it = shortcuts.find(key_of(path));
  return it == shortcuts.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- registry

std::pair<std::string, std::string> registry_names(RegistryRoot root, const std::string& path) {
  // The last separator divides key from value: "Software\App\Path" gives the key "software\app",
  // with the root's number and a colon in front, and the value "path". Without a separator the
  // whole path is the value name.
  Text t(path.data(), path.size());
  size_t i = text_last_separator(t);
  std::string key = i == text_npos ? "" : path.substr(0, i);
  std::string value = i == text_npos ? path : path.substr(i + 1);
  return {std::to_string(root) + ":" + lower_ascii(key), lower_ascii(value)};
}

void World::set_registry(const std::string& path, int type, const std::string& data) {
  auto names = registry_names(registry_local_machine, path);
  // The data is stored as given; unlike write_registry_value, this adds no NUL.
  registry[names.first][names.second] = RegistryValue{type, data};
}

const RegistryValue* World::registry_value(const std::string& path) {
  auto names = registry_names(registry_local_machine, path);
  auto key = registry.find(names.first);
  if (key == registry.end()) return nullptr;
  auto value = key->second.find(names.second);
  return value == key->second.end() ? nullptr : &value->second;
}

// ---------------------------------------------------------------- window

void World::open(const WindowLayout& l) {
  rt_load_start_window(l);
  // The pause count isn't cleared, so pauses made by the created handler still count towards the
  // indexes of pause_events. Box indexes do start again at 0, because they come from the length of
  // boxes.
  calls.clear();
  boxes.clear();
}

void World::run_threads() {
  // The list is taken over first, so a thread started by one of these entries waits for the next
  // call and doesn't alter the vector being walked.
  auto started_threads = std::move(threads);
  threads.clear();
  for (auto& t : started_threads) t.first(t.second);
}

void World::destroy_window() {
  // Units, layout and focus are left as they were, so a test can still read them afterwards.
  window_exists = false;
  window_shown = false;
  record("window destroyed");
}

// What a dispatch of messages does: captions posted earlier arrive, the
// events run one after the other, and a close request is carried out unless
// it is held.
void World::dispatch(std::vector<Event> events) {
  // Captions posted before this point arrive ahead of the events; one posted by an event waits for
  // the next dispatch. The unit number is used as an index without a check, so post_caption must
  // be given a unit of the layout.
  auto captions = std::move(posted_captions);
  posted_captions.clear();
  for (auto& c : captions)
    if (window_exists) units[c.first].text = c.second;
  for (auto& e : events) e();
  // Tested once after the events, so those queued behind a close request still run. The exception
  // is a handler that dispatches again: the inner call can destroy the window early, and later
  // clicks are then dropped.
  if (window_exists && close_requested && !close_held) destroy_window();
}

// Starts at 1 because the main window has no entry in layout.units.
static bool usable(Unit u) {
  return world.window_exists && world.layout && u >= 1 && u <= world.layout->unit_count &&
         !world.units[u].disabled && world.units[u].visible;
}

Event click(Unit u) {
  return [u] {
    world.record("event click", {std::to_string(u)});
    // Tested when the event runs and not when the test queues it, so an earlier event can disable
    // the unit and have this click dropped.
    if (!usable(u)) return;
    const UnitLayout& l = world.layout->units[u - 1];
    // The box toggles before its handler is called, so checked() inside the handler gives the new
    // state.
    if (l.kind == UnitKind::check_box) world.units[u].checked = !world.units[u].checked;
    if (l.clicked) l.clicked();
  };
}

Event release(Unit u, int x, int y, int key_flags) {
  return [=] {
    world.record("event release", {std::to_string(u)});
    if (!usable(u)) return;
    if (auto handler = world.layout->units[u - 1].left_button_released) handler(x, y, key_flags);
  };
}

// Destroys the window on the spot, without waiting for the end of the dispatch. While the close is
// held the event is lost, whereas a posted close is remembered.
Event user_close() {
  return [] {
    world.record("event user close");
    if (world.window_exists && !world.close_held) world.destroy_window();
  };
}

// Goes through window_close, so the dispatch that runs this event carries the close out at its
// end, or a later one does if it is held.
Event posted_close() {
  return [] { window_close(); };
}

// ---------------------------------------------------------------- record

void PrintTo(const Call& call, std::ostream* out) {
  *out << call.name << "(";
  for (size_t i = 0; i < call.args.size(); i++) *out << (i ? ", " : "") << call.args[i];
  *out << ")";
}

void World::record(const char* name, std::vector<std::string> args) {
  calls.push_back(Call{name, std::move(args)});
}

// Returns copies, which stay valid when the record is cleared or grows.
std::vector<Call> World::calls_of(const std::string& name) const {
  std::vector<Call> r;
  for (auto& c : calls)
    if (c.name == name) r.push_back(c);
  return r;
}

std::vector<std::string> World::call_names() const {
  std::vector<std::string> r;
  for (auto& c : calls) r.push_back(c.name);
  return r;
}

// Relies on set_caption recording the unit first and the text second. Captions that arrive through
// post_caption are recorded under that name and don't appear here.
std::vector<std::string> World::captions_set(Unit u) const {
  std::vector<std::string> r;
  for (auto& c : calls)
    if (c.name == "set_caption" && c.args[0] == std::to_string(u)) r.push_back(c.args[1]);
  return r;
}

}  // namespace fake
