#include "../platform/registry.h"
#include "routines.h"

static Text entry_key(const Text& entry_name) {
  return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entry_name;
}

// The value that records the install folder for the next run.
static Text folder_value(const Text& entry_name) { return entry_key(entry_name) + "\\softURL"; }

void write_uninstall_entry(const Text& entry_name, const Text& install_folder,
                           const Text& icon_path, const Text& uninstaller_path, const Text& version,
                           const Text& publisher, const Text& web_address) {
  Text key = entry_key(entry_name);
  const RegistryRoot root = registry_local_machine;
  write_registry_value(root, folder_value(entry_name), install_folder);
  write_registry_value(root, key + "\\DisplayIcon", icon_path);
  write_registry_value(root, key + "\\DisplayName", entry_name + version);
  write_registry_value(root, key + "\\DisplayVersion", version);
  write_registry_value(root, key + "\\Publisher", publisher);
  write_registry_value(root, key + "\\UninstallString", "\"" + uninstaller_path + "\"");
  write_registry_value(root, key + "\\URLInfoAbout", web_address);
}

Text read_recorded_folder(const Text& entry_name) {
  return read_registry_text(registry_local_machine, folder_value(entry_name));
}

static bool is_separator(unsigned char c) { return c == '\\' || c == '/'; }

// "X:", a separator and at least one name. Windows takes "." and ".." as
// steps, so "D:\Soft\.." is the root of D: and never counts.
static bool below_a_drive_root(const Text& folder) {
  if (folder.size() < 4) return false;
  unsigned char letter = folder.byte(0) | 0x20;
  if (letter < 'a' || letter > 'z' || folder.byte(1) != ':' || !is_separator(folder.byte(2)))
    return false;
  bool named = false;
  size_t start = 3;  // of the current name
  for (size_t i = 3; i <= folder.size(); i++) {
    if (text_pair_at(folder, i)) {
      i++;
    } else if (i == folder.size() || is_separator(folder.byte(i))) {
      Text name(folder.c_str() + start, i - start);
      if (name == "." || name == "..") return false;
      named = named || !name.empty();
      start = i + 1;
    }
  }
  return named;
}

static Text without_closing_separator(const Text& t) {
  size_t at = text_last_separator(t);
  return at != text_npos && at + 1 == t.size() ? text_left(t, (long)at) : t;
}

static unsigned char ascii_lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? (unsigned char)(c + 0x20) : c;
}

// Byte for byte apart from ASCII case and one closing backslash; both bytes
// of a double-byte character are compared as they are.
static bool same_folder(const Text& a, const Text& b) {
  Text x = without_closing_separator(a), y = without_closing_separator(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); i++) {
    if (text_pair_at(x, i)) {
      if (x.byte(i) != y.byte(i) || x.byte(i + 1) != y.byte(i + 1)) return false;
      i++;
    } else if (ascii_lower(x.byte(i)) != ascii_lower(y.byte(i))) {
      return false;
    }
  }
  return true;
}

bool is_recorded_folder(const Text& entry_name, const Text& folder) {
  return below_a_drive_root(folder) && same_folder(folder, read_recorded_folder(entry_name));
}
