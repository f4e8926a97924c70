#include "../platform/registry.h"
#include "routines.h"

void write_uninstall_entry(const Text& entry_name, const Text& install_folder,
                           const Text& icon_path, const Text& uninstaller_path, const Text& version,
                           const Text& publisher, const Text& web_address) {
  Text key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entry_name;
  const int root = registry_local_machine;
  write_registry_value(root, key + "\\softURL", install_folder);
  write_registry_value(root, key + "\\DisplayIcon", icon_path);
  write_registry_value(root, key + "\\DisplayName", entry_name + version);
  write_registry_value(root, key + "\\DisplayVersion", version);
  write_registry_value(root, key + "\\Publisher", publisher);
  write_registry_value(root, key + "\\UninstallString", "\"" + uninstaller_path + "\"");
  write_registry_value(root, key + "\\URLInfoAbout", web_address);
}
