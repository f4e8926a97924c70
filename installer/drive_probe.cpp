#include "../platform/files.h"
#include "routines.h"

bool probe_drive_writable(const Text& root) {
  if (trim_spaces(root).empty()) return false;
  Text path = root + "\\TEMP.TMP";
  static const unsigned char probe_bytes[] = {0x02, 0x03, 0x04};
  // Created only where no entry of that name exists, so nothing that was
  // there before is written to or deleted.
  int file = open_file(path);
  write_bytes_to_file(file, ByteView{probe_bytes, sizeof probe_bytes});
  close_file(file);
  bool exists = file_exists(path);
  if (file != 0) delete_file(path);
  return exists;
}
