/*
 * Reads and writes text values in the registry, addressed by one path that holds both key and
 * value name. Both directions split the path, open the key and leave its closing to an OwnedKey. A
 * failed read gives the caller's default, a failed write gives 0.
 */
#include "../registry.h"

#include <stdlib.h>
#include <windows.h>

#include "owned.h"

static HKEY root_key(int root) {
  return root == registry_local_machine ? HKEY_LOCAL_MACHINE : nullptr;
}

// "key\value" at its last separator; false when there is none.
static bool split_path(const Text& path, Text* key, Text* name) {
  // "a\b\c" splits at index 3 into the key "a\b" and the name "c".
  size_t at = text_last_separator(path);
  if (at == text_npos) return false;
  *key = text_left(path, (long)at);
  *name = Text(path.c_str() + at + 1, path.size() - at - 1);
  return true;
}

int write_registry_value(RegistryRoot root, const Text& path, const Text& value) {
  HKEY top = root_key(root), key;
  Text key_path, name;
  if (!top || !split_path(path, &key_path, &name)) return 0;
  // Opening comes first; the key is created only when that fails.
  if (RegOpenKeyExA(top, key_path.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS &&
      RegCreateKeyA(top, key_path.c_str(), &key) != ERROR_SUCCESS)
    return 0;
  // Ownership starts only here, because key has no value until one of the calls above succeeds.
  OwnedKey owner(key);
  // The size of a REG_SZ value includes the terminating zero, hence the + 1.
  LONG r = RegSetValueExA(key, name.c_str(), 0, REG_SZ, (const BYTE*)value.c_str(),
                          (DWORD)value.size() + 1);
  return r == ERROR_SUCCESS ? 1 : 0;
}

static Text expand(const Text& t) {
  // The size asked for may count characters instead of bytes (Wine does): a
  // GBK character takes two bytes at most.
  DWORD size = 2 * ExpandEnvironmentStringsA(t.c_str(), nullptr, 0) + 1;
  Block<char> p((char*)malloc(size));
  if (!p) return t;
  DWORD n = ExpandEnvironmentStringsA(t.c_str(), p.get(), size);
  // A result of 0 is a failure and one above size means the buffer was too small; both fall back
  // to the unexpanded text.
  return n && n <= size ? to_text(p.get(), size) : t;
}

Text read_registry_text(RegistryRoot root, const Text& path, const Text& default_text) {
  HKEY top = root_key(root), key;
  Text key_path, name;
  if (!top || !split_path(path, &key_path, &name)) return default_text;
  if (RegOpenKeyExA(top, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return default_text;
  OwnedKey owner(key);
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return default_text;
  // An empty value has size 0, and malloc(0) may return null, which would pass for a lack of
  // memory.
  Block<char> data((char*)malloc(size ? size : 1));
  if (!data || RegQueryValueExA(key, name.c_str(), nullptr, &type, (BYTE*)data.get(), &size) !=
                   ERROR_SUCCESS)
    return default_text;
  Text raw = to_text(data.get(), size);
  // The second query wrote type again, so it is checked anew in case the value changed between the
  // two.
  if (type == REG_SZ) return raw;
  if (type == REG_EXPAND_SZ) return expand(raw);
  return default_text;
}
