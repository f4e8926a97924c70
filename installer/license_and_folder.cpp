#include "../platform/shell.h"
#include "main_window.h"
#include "product.h"

void on_license_checkbox_clicked() { set_disabled(按钮_安装, !checked(选择框_许可协议)); }

void on_browse_clicked() {
  Text folder = browse_for_folder("请选择‘VeltraneSorvik版’的安装目录：");
  if (folder.empty()) return;
  // The last byte may be the second byte of a double-byte character.
  if (text_last_separator(folder) != folder.size() - 1) folder += "\\";
  set_content(编辑框_本地目录, folder + PRODUCT_NAME "\\");
  set_selected_length(编辑框_本地目录, (int)text_length_command(content(编辑框_本地目录)));
  unit_set_focus(编辑框_本地目录);
}
