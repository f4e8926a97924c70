// The main window: its units, in layout order, and the handlers bound to them.
#pragma once
#include "../platform/program.h"
#include "../platform/window_units.h"

enum : Unit {
  标签_安装量 = 1,
  ZIP压缩1,
  标签_更新说明,
  选择框_许可协议,
  标签_许可协议,
  编辑框_本地目录,
  按钮_浏览,
  标签,
  按钮_安装,
};

extern const WindowLayout main_window_layout;

int startup_routine();
void empty_routine();

void on_main_window_created();
void on_license_checkbox_clicked();
void on_browse_clicked();
void on_install_clicked();
void on_extract_progress(int percent);
void on_license_label_released(int x, int y, int key_flags);
void on_notes_label_released(int x, int y, int key_flags);
