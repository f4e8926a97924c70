#include <gtest/gtest.h>

#include "fixture.h"

TEST(Layout, Window) {
  const WindowLayout& l = main_window_layout;
  EXPECT_STREQ(l.title, "Veltrane4.0Sorvik版安装文件");
  EXPECT_EQ(l.width, 470);
  EXPECT_EQ(l.height, 243);
  EXPECT_EQ(l.created, &on_main_window_created);
  ASSERT_EQ(l.unit_count, 9);
  std::vector<Unit> order(l.focus_order, l.focus_order + l.focus_count);
  EXPECT_EQ(order, (std::vector<Unit>{按钮_安装, 按钮_浏览, 编辑框_本地目录, 选择框_许可协议}));
}

TEST(Layout, Units) {
  const unsigned long red = 0x0000FF, blue = 0xFF8800, black = 0;
  const UnitKind label = UnitKind::label, button = UnitKind::push_button;
  const Align left = Align::left, centre = Align::centre;
  struct Row {
    Unit unit;
    const char* name;
    UnitKind kind;
    int x, y, width, height;
    const char* caption;
    unsigned long colour;  // ignored for the ZIP unit and the push buttons
    Align align;           // ignored where nothing is drawn
    bool hand, tab, default_button, visible;
  } rows[] = {
      {标签_安装量, "标签_安装量", label, 336, 189, 121, 23, "获取中…", red, centre, false, false,
       false, true},
      {ZIP压缩1, "ZIP压缩1", UnitKind::zip_unit, 372, 118, 26, 26, "", black, left, false, false,
       false, false},
      {标签_更新说明, "标签_更新说明", label, 188, 194, 56, 16, "更新说明", blue, left, true, false,
       false, true},
      {选择框_许可协议, "选择框_许可协议", UnitKind::check_box, 9, 191, 119, 22, "已经阅读Veltrane",
       black, left, false, true, false, true},
      {标签_许可协议, "标签_许可协议", label, 128, 194, 56, 16, "安装协议", blue, left, true, false,
       false, true},
      {编辑框_本地目录, "编辑框_本地目录", UnitKind::edit_box, 74, 54, 256, 24,
       "D:\\VeltraneSorvik版", black, left, false, true, false, true},
      {按钮_浏览, "按钮_浏览", button, 339, 54, 101, 24, "选择安装路径", black, centre, false, true,
       true, true},
      {标签, "标签", label, 74, 25, 98, 24, "请选择安装目录：", black, left, false, false, false,
       true},
      {按钮_安装, "按钮_安装", button, 150, 98, 156, 46, "秒秒安装", black, centre, false, true,
       false, true},
  };
  for (const Row& r : rows) {
    const UnitLayout& u = main_window_layout.units[r.unit - 1];
    SCOPED_TRACE(r.name);
    EXPECT_STREQ(u.name, r.name);
    EXPECT_EQ(u.kind, r.kind);
    EXPECT_EQ(u.x, r.x);
    EXPECT_EQ(u.y, r.y);
    EXPECT_EQ(u.width, r.width);
    EXPECT_EQ(u.height, r.height);
    EXPECT_STREQ(u.caption, r.caption);
    if (r.kind == label || r.kind == UnitKind::check_box || r.kind == UnitKind::edit_box) {
      EXPECT_EQ(u.text_colour, r.colour);
    }
    if (r.kind == label) {
      EXPECT_EQ(u.align, r.align);
    }
    EXPECT_EQ(u.hand_cursor, r.hand);
    EXPECT_EQ(u.tab_stop, r.tab);
    EXPECT_EQ(u.default_button, r.default_button);
    EXPECT_EQ(u.visible, r.visible);
  }
}

// Every event with a handler, and no other.
TEST(Layout, EventBindings) {
  typedef void (*Clicked)();
  typedef void (*Released)(int, int, int);
  typedef void (*Progress)(int);
  struct {
    Unit unit;
    Clicked clicked;
    Released released;
    Progress progress;
  } rows[] = {
      {标签_安装量, nullptr, nullptr, nullptr},
      {ZIP压缩1, nullptr, nullptr, on_extract_progress},
      {标签_更新说明, nullptr, on_notes_label_released, nullptr},
      {选择框_许可协议, on_license_checkbox_clicked, nullptr, nullptr},
      {标签_许可协议, nullptr, on_license_label_released, nullptr},
      {编辑框_本地目录, nullptr, nullptr, nullptr},
      {按钮_浏览, on_browse_clicked, nullptr, nullptr},
      {标签, nullptr, nullptr, nullptr},
      {按钮_安装, on_install_clicked, nullptr, nullptr},
  };
  for (auto& r : rows) {
    const UnitLayout& u = main_window_layout.units[r.unit - 1];
    SCOPED_TRACE(u.name);
    EXPECT_EQ(u.clicked, r.clicked);
    EXPECT_EQ(u.left_button_released, r.released);
    EXPECT_EQ(u.progress, r.progress);
  }
}

class ProgramStart : public WorldTest {};

TEST_F(ProgramStart, RunsTheWindowToItsEnd) {
  w.loop_events = {fake::user_close()};
  EXPECT_EQ(program_entry(), 0);
  std::vector<std::string> order;
  for (auto& name : w.call_names())
    if (name.rfind("rt_", 0) == 0 || name == "start_thread") order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"rt_runtime_start", "rt_load_start_window",
                                             "start_thread", "rt_message_loop"}));
  EXPECT_FALSE(w.window_exists);
}
