// Files, folders and ZIP unpacking over the world's file system.
#include <string.h>

#include "platform/files.h"
#include "platform/zip.h"
#include "world.h"

using namespace fake;

static std::string str(const Text& t) { return bytes_of(t); }

// Drives are stored under lower-case letters, the form key_of gives a key's first character. An
// empty key reads as NUL here and matches no drive.
static Drive* drive_of(const std::string& key) {
  auto it = world.drives.find(key[0]);
  return it == world.drives.end() ? nullptr : &it->second;
}

// Whether a new entry may be made under this key.
static bool can_create(const std::string& key) {
  // Only the direct parent is looked up and it must already be there, so "c:\a\b" can't be made
  // before "c:\a". A root such as "c:" has the parent key "", which finds no folder.
  if (key.empty() || world.entries.count(key)) return false;
  Drive* drive = drive_of(key);
  auto parent = world.entries.find(parent_key(key));
  return drive && !drive->read_only && parent != world.entries.end() && parent->second.folder &&
         !parent->second.read_only;
}

static bool is_open(const std::string& key) {
  for (auto& f : world.open_files)
    if (f.second.key == key) return true;
  return false;
}

// Creates or truncates a file and writes the bytes: 1, or 0 as write_file.
static int put_file(const std::string& key, const std::string& bytes) {
  // An existing file is checked and emptied here, while a new one needs the permission of
  // can_create. The key of an existing entry must belong to a drive in the world, since drive_of's
  // result is used without a null check.
  auto it = world.entries.find(key);
  if (it != world.entries.end()) {
    Entry& e = it->second;
    if (e.folder || e.read_only || e.locked || is_open(key) || drive_of(key)->read_only) return 0;
    e.bytes.clear();
  } else if (!can_create(key)) {
    return 0;
  }
  // The entry is made before the full drive is considered. On a full drive the result is therefore
  // 0 with an empty file left behind, whether the file is new or was truncated above.
  Entry& e = world.entries[key];
  if (drive_of(key)->full) return 0;
  e.bytes = bytes;
  return 1;
}

// Makes one level only, and gives 0 for a folder that already exists. A full drive doesn't matter,
// as no bytes are written.
int create_directory(const Text& path) {
  world.record("create_directory", {str(path)});
  std::string key = world.key_of(str(path));
  if (!can_create(key)) return 0;
  world.entries[key].folder = true;
  return 1;
}

bool folder_exists(const Text& path) {
  world.record("folder_exists", {str(path)});
  Entry* e = world.entry(str(path));
  return e && e->folder;
}

int write_file(const Text& path, ByteView bytes) {
  std::string data((const char*)bytes.data, bytes.size);
  world.record("write_file", {str(path), std::to_string(bytes.size)});
  if (path.empty()) return 0;
  return put_file(world.key_of(str(path)), data);
}

// Opens new files only: an existing path gives 0, even for an ordinary writable file. Numbers
// start at 1, which leaves 0 free to mean failure.
int open_file(const Text& path) {
  world.record("open_file", {str(path)});
  std::string key = world.key_of(str(path));
  if (!can_create(key)) return 0;
  world.entries[key] = Entry();
  int n = world.next_file_number++;
  world.open_files[n] = World::OpenFile{key, 0};
  return n;
}

int write_bytes_to_file(int file, ByteView bytes) {
  std::string data((const char*)bytes.data, bytes.size);
  world.record("write_bytes_to_file", {std::to_string(file), data});
  auto it = world.open_files.find(file);
  if (it == world.open_files.end()) return 0;
  World::OpenFile& f = it->second;
  auto e = world.entries.find(f.key);
  if (e == world.entries.end() || drive_of(f.key)->full) return 0;
  // The position is at the end of the bytes written so far, so the replace appends. While the
  // number is open, put_file refuses the same key; truncating the bytes there would put the
  // position past their end, and replace would throw.
  e->second.bytes.replace(f.position, data.size(), data);
  f.position += data.size();
  return 1;
}

void close_file(int file) {
  world.record("close_file", {std::to_string(file)});
  world.open_files.erase(file);
}

bool file_exists(const Text& path) {
  world.record("file_exists", {str(path)});
  return world.entry(str(path)) != nullptr;
}

bool delete_file(const Text& path) {
  world.record("delete_file", {str(path)});
  std::string key = world.key_of(str(path));
  auto it = world.entries.find(key);
  if (it == world.entries.end() || world.deletes_fail) return false;
  Entry& e = it->second;
  if (e.folder || e.read_only || e.locked || is_open(key) || drive_of(key)->read_only) return false;
  world.entries.erase(it);
  return true;
}

static void report(ZipProgress progress, int percent) {
  world.record("progress", {std::to_string(percent)});
  if (progress) progress(percent);
}

// Writes the world's entries under the folder, whatever the archive holds.
// The call itself is recorded by the ZIP unit's zip_extract, the one the
// installer makes.
int zip_extract(const Text& archive, const Text& folder, ZipProgress progress) {
  // A missing archive is the one case that gives -1; the other failures give 0.
  if (!world.entry(str(archive))) {
    report(progress, 0);
    return -1;
  }
  if (world.zip_fails_before_count) {
    report(progress, 0);
    return 0;
  }
  int n = (int)world.zip_entries.size();
  for (int i = 0; i < n; i++) {
    std::string key = world.key_of(str(folder) + "\\" + world.zip_entries[i]);
    // A failure leaves the entries before it on disk and still reports 100. With five entries and
    // a failure at index 2, the reports are 0, 20 and 100.
    if (i == world.zip_fails_at_entry || !put_file(key, "entry " + world.zip_entries[i])) {
      report(progress, 100);
      return 0;
    }
    // The percentage counts the entries finished before this one: five entries give 0, 20, 40, 60
    // and 80, and the call after the loop adds the 100.
    report(progress, (int)((double)i / n * 100));
  }
  report(progress, 100);
  return 1;
}
