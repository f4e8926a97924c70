// The registry: keys of typed values, names without regard to ASCII case.
#include "platform/registry.h"
#include "world.h"

using namespace fake;

// A missing key is created by the map lookup, and an existing value is replaced together with its
// type. The NUL is stored as part of the data, as the registry holds text.
int write_registry_value(RegistryRoot root, const Text& path, const Text& value) {
  world.record("write_registry_value", {std::to_string(root), bytes_of(path), bytes_of(value)});
  if (world.registry_refuses_writes) return 0;
  auto names = registry_names(root, bytes_of(path));
  world.registry[names.first][names.second] =
      RegistryValue{reg_sz, bytes_of(value) + std::string(1, '\0')};
  return 1;
}

// %NAME% replaced from the world's environment; unknown names stay.
static std::string expand(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); i++) {
    size_t end = s[i] == '%' ? s.find('%', i + 1) : std::string::npos;
    if (end == std::string::npos) {
      r += s[i];
      continue;
    }
    std::string name = bytes_of(to_lower(Text(s.substr(i + 1, end - i - 1).c_str())));
    auto it = world.environment.find(name);
    if (it == world.environment.end()) {
      // The closing percent sign isn't consumed, because it may open the next name. With only
      // "temp" known, "%a%temp%" keeps "%a" and then replaces "%temp%".
      r += s.substr(i, end - i);
      i = end - 1;
    } else {
      r += it->second;
      i = end;
    }
  }
  return r;
}

Text read_registry_text(RegistryRoot root, const Text& path, const Text& default_text) {
  world.record("read_registry_text", {std::to_string(root), bytes_of(path)});
  auto names = registry_names(root, bytes_of(path));
  auto key = world.registry.find(names.first);
  if (key == world.registry.end()) return default_text;
  auto value = key->second.find(names.second);
  if (value == key->second.end()) return default_text;
  const RegistryValue& v = value->second;
  // Going through c_str ends the text at its first NUL, which drops the one that
  // write_registry_value stored.
  std::string text = to_text(v.data.data(), v.data.size()).c_str();
  if (v.type == reg_sz) return Text(text.c_str());
  if (v.type == reg_expand_sz) return Text(expand(text).c_str());
  // A value of another type, such as reg_dword, counts as having no text and gives the default.
  return default_text;
}
