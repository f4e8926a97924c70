/*
 * Shows a built-in document by writing it to the temporary folder as a text file and opening that
 * with the shell, so the title also serves as the file name.
 */
#include "../platform/files.h"
#include "../platform/shell.h"
#include "main_window.h"
#include "payload/payload.h"
#include "routines.h"

void on_license_label_released(int, int, int) {
  show_text_in_editor("Veltrane2.1安装许可协议", license_text);
}

void on_notes_label_released(int, int, int) {
  show_text_in_editor("Veltrane2.1更新说明", update_notes);
}

void show_text_in_editor(const Text& title, const Text& content) {
  Text path = special_folder_path(folder_temp) + "\\" + title + ".txt";
  Bytes bytes = to_bytes(content);
  write_file(path, bytes.view());
  open_with_shell(path);
}
