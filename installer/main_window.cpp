#include "main_window.h"

#include "product.h"

const Colour red = rgb(255, 0, 0), link_blue = rgb(0, 136, 255), black = rgb(0, 0, 0);

static const UnitLayout units[] = {
    // name, kind, x, y, width, height, caption, colour, align,
    // hand cursor, tab stop, default button, visible, clicked, released, progress
    {"标签_安装量", UnitKind::label, 336, 189, 121, 23, "获取中…", red, Align::centre, false, false,
     false, true, nullptr, nullptr, nullptr},
    {"ZIP压缩1", UnitKind::zip_unit, 372, 118, 26, 26, "", black, Align::left, false, false, false,
     false, nullptr, nullptr, on_extract_progress},
    {"标签_更新说明", UnitKind::label, 188, 194, 56, 16, "更新说明", link_blue, Align::left, true,
     false, false, true, nullptr, on_notes_label_released, nullptr},
    {"选择框_许可协议", UnitKind::check_box, 9, 191, 119, 22, "已经阅读Veltrane", black,
     Align::left, false, true, false, true, on_license_checkbox_clicked, nullptr, nullptr},
    {"标签_许可协议", UnitKind::label, 128, 194, 56, 16, "安装协议", link_blue, Align::left, true,
     false, false, true, nullptr, on_license_label_released, nullptr},
    {"编辑框_本地目录", UnitKind::edit_box, 74, 54, 256, 24, "D:\\" PRODUCT_NAME, black,
     Align::left, false, true, false, true, nullptr, nullptr, nullptr},
    {"按钮_浏览", UnitKind::push_button, 339, 54, 101, 24, "选择安装路径", black, Align::centre,
     false, true, true, true, on_browse_clicked, nullptr, nullptr},
    {"标签", UnitKind::label, 74, 25, 98, 24, "请选择安装目录：", black, Align::left, false, false,
     false, true, nullptr, nullptr, nullptr},
    {"按钮_安装", UnitKind::push_button, 150, 98, 156, 46, "秒秒安装", black, Align::centre, false,
     true, false, true, on_install_clicked, nullptr, nullptr},
};

static const Unit focus_order[] = {按钮_安装, 按钮_浏览, 编辑框_本地目录, 选择框_许可协议};

const WindowLayout main_window_layout = {
    // title, outer width and height, units, focus order, created
    "Veltrane4.0Sorvik版安装文件",
    470,
    243,
    units,
    sizeof units / sizeof units[0],
    focus_order,
    sizeof focus_order / sizeof focus_order[0],
    on_main_window_created};

void empty_routine() {}

int startup_routine() {
  empty_routine();
  return 0;
}

int program_entry() {
  rt_runtime_start();
  startup_routine();
  rt_load_start_window(main_window_layout);
  rt_message_loop();
  return 0;
}
