/*
 * Describes the main window in constant tables and starts the program with them. Each row ties a
 * unit's rectangle and caption to its handlers, and the layout joins the rows with the focus order
 * and the creation handler. The entry starts the runtime, loads that layout and enters the message
 * loop, from which the handlers do the work. Rows must keep the order of the Unit enumerators,
 * because a unit is looked up by its number.
 */
#include "main_window.h"

#include "product.h"

const Colour red = rgb(255, 0, 0), link_blue = rgb(0, 136, 255);

// Each unit's rectangle on a line of its own, so that the rows read as a
// table; clang-format would give every field a line.
// clang-format off
static const UnitLayout units[] = {
    {.name = "标签_安装量", .kind = UnitKind::label,
     .x = 336, .y = 189, .width = 121, .height = 23,
     .caption = "获取中…", .text_colour = red, .align = Align::centre},
    {.name = "ZIP压缩1", .kind = UnitKind::zip_unit,
     .x = 372, .y = 118, .width = 26, .height = 26,
     .visible = false, .progress = on_extract_progress},
    {.name = "标签_更新说明", .kind = UnitKind::label,
     .x = 188, .y = 194, .width = 56, .height = 16,
     .caption = "更新说明", .text_colour = link_blue, .hand_cursor = true,
     .left_button_released = on_notes_label_released},
    {.name = "选择框_许可协议", .kind = UnitKind::check_box,
     .x = 9, .y = 191, .width = 119, .height = 22,
     .caption = "已经阅读Veltrane", .tab_stop = true, .clicked = on_license_checkbox_clicked},
    {.name = "标签_许可协议", .kind = UnitKind::label,
     .x = 128, .y = 194, .width = 56, .height = 16,
     .caption = "安装协议", .text_colour = link_blue, .hand_cursor = true,
     .left_button_released = on_license_label_released},
    {.name = "编辑框_本地目录", .kind = UnitKind::edit_box,
     .x = 74, .y = 54, .width = 256, .height = 24,
     .caption = "D:\\" PRODUCT_NAME, .tab_stop = true},
    {.name = "按钮_浏览", .kind = UnitKind::push_button,
     .x = 339, .y = 54, .width = 101, .height = 24,
     .caption = "选择安装路径", .align = Align::centre, .tab_stop = true, .default_button = true,
     .clicked = on_browse_clicked},
    {.name = "标签", .kind = UnitKind::label,
     .x = 74, .y = 25, .width = 98, .height = 24,
     .caption = "请选择安装目录："},
    {.name = "按钮_安装", .kind = UnitKind::push_button,
     .x = 150, .y = 98, .width = 156, .height = 46,
     .caption = "秒秒安装", .align = Align::centre, .tab_stop = true,
     .clicked = on_install_clicked},
};
// clang-format on

static const Unit focus_order[] = {按钮_安装, 按钮_浏览, 编辑框_本地目录, 选择框_许可协议};

// Both counts follow from the array sizes, so a new row is counted by itself, but it also needs an
// enumerator at the same position. 按钮_安装, for example, is number 9 and is found at units[8].
const WindowLayout main_window_layout = {
    .title = "Veltrane4.0Sorvik版安装文件",
    .width = 470,
    .height = 243,
    .units = units,
    .unit_count = sizeof units / sizeof units[0],
    .focus_order = focus_order,
    .focus_count = sizeof focus_order / sizeof focus_order[0],
    .created = on_main_window_created,
};

// The program's start-up hook, which has nothing to do.
void empty_routine() {}

int startup_routine() {
  empty_routine();
  return 0;
}

// The layout is loaded before the loop runs because events find their handlers through it. The
// exit code is 0 in every case; the result of startup_routine() is not used.
int program_entry() {
  rt_runtime_start();
  startup_routine();
  rt_load_start_window(main_window_layout);
  rt_message_loop();
  return 0;
}
