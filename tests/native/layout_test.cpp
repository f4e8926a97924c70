// The main window as its layout describes it: what the user reads and where,
// what answers the mouse and the keyboard, and which handler each event runs.
// The end-to-end window test checks the rectangles on the real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixture.h"

namespace {

const WindowLayout& layout = main_window_layout;

const UnitLayout& row(Unit u) { return layout.units[u - 1]; }

// The units, in layout order, whose row has the property.
std::vector<Unit> units_where(std::function<bool(const UnitLayout&)> has) {
  std::vector<Unit> r;
  for (Unit u = 1; u <= layout.unit_count; u++)
    if (has(row(u))) r.push_back(u);
  return r;
}

bool overlap(int a, int a_length, int b, int b_length) {
  return a < b + b_length && b < a + a_length;
}

// The captions of the visible units, line by line from the top and from left
// to right in each line; units whose heights overlap share a line.
std::vector<std::vector<std::string>> lines_as_read() {
  std::vector<Unit> shown = units_where([](const UnitLayout& r) { return r.visible; });
  std::sort(shown.begin(), shown.end(), [](Unit a, Unit b) { return row(a).y < row(b).y; });
  std::vector<std::vector<Unit>> lines;
  int bottom = 0;  // of the current line
  for (Unit u : shown) {
    if (lines.empty() || row(u).y >= bottom) lines.emplace_back();
    lines.back().push_back(u);
    bottom = std::max(bottom, row(u).y + row(u).height);
  }
  std::vector<std::vector<std::string>> read;
  for (auto& line : lines) {
    std::sort(line.begin(), line.end(), [](Unit a, Unit b) { return row(a).x < row(b).x; });
    read.emplace_back();
    for (Unit u : line) read.back().push_back(row(u).caption);
  }
  return read;
}

}  // namespace

TEST(Layout, Window) {
  EXPECT_STREQ(layout.title, "Veltrane4.0Sorvik版安装文件");
  EXPECT_EQ(layout.width, 470);
  EXPECT_EQ(layout.height, 243);
  EXPECT_EQ(layout.created, &on_main_window_created);
}

// The platform finds a unit's row by its number.
TEST(Layout, EachUnitIsTheRowOfItsName) {
  struct {
    Unit unit;
    const char* name;
  } units[] = {{标签_安装量, "标签_安装量"},     {ZIP压缩1, "ZIP压缩1"},
               {标签_更新说明, "标签_更新说明"}, {选择框_许可协议, "选择框_许可协议"},
               {标签_许可协议, "标签_许可协议"}, {编辑框_本地目录, "编辑框_本地目录"},
               {按钮_浏览, "按钮_浏览"},         {标签, "标签"},
               {按钮_安装, "按钮_安装"}};
  ASSERT_EQ(layout.unit_count, 9);
  for (auto& u : units) EXPECT_STREQ(row(u.unit).name, u.name);
}

TEST(Layout, KindsOfUnit) {
  auto of_kind = [](UnitKind kind) {
    return units_where([kind](const UnitLayout& r) { return r.kind == kind; });
  };
  EXPECT_EQ(of_kind(UnitKind::label),
            (std::vector<Unit>{标签_安装量, 标签_更新说明, 标签_许可协议, 标签}));
  EXPECT_EQ(of_kind(UnitKind::check_box), (std::vector<Unit>{选择框_许可协议}));
  EXPECT_EQ(of_kind(UnitKind::edit_box), (std::vector<Unit>{编辑框_本地目录}));
  EXPECT_EQ(of_kind(UnitKind::push_button), (std::vector<Unit>{按钮_浏览, 按钮_安装}));
  EXPECT_EQ(of_kind(UnitKind::zip_unit), (std::vector<Unit>{ZIP压缩1}));
}

// Every unit but the ZIP unit is shown, and the window reads: the prompt; the
// folder with the browse button at its right; the install button; and a
// bottom line of the licence box, the two links and the counter.
TEST(Layout, WhatTheUserReads) {
  EXPECT_EQ(units_where([](const UnitLayout& r) { return !r.visible; }),
            (std::vector<Unit>{ZIP压缩1}));
  EXPECT_EQ(lines_as_read(), (std::vector<std::vector<std::string>>{
                                 {"请选择安装目录："},
                                 {"D:\\VeltraneSorvik版", "选择安装路径"},
                                 {"秒秒安装"},
                                 {"已经阅读Veltrane", "安装协议", "更新说明", "获取中…"}}));
}

// The licence box's rectangle ends where the licence label begins, so
// "已经阅读Veltrane" runs on into the link "安装协议"; the box and both links
// share a middle line.
TEST(Layout, BottomLineReadsOn) {
  const UnitLayout &box = row(选择框_许可协议), &licence = row(标签_许可协议),
                   &notes = row(标签_更新说明);
  EXPECT_EQ(box.x + box.width, licence.x);
  EXPECT_LE(licence.x + licence.width, notes.x);
  for (const UnitLayout* link : {&licence, &notes})
    EXPECT_EQ(2 * link->y + link->height, 2 * box.y + box.height) << link->name;
}

TEST(Layout, NoTwoShownUnitsOverlap) {
  std::vector<Unit> shown = units_where([](const UnitLayout& r) { return r.visible; });
  for (size_t i = 0; i < shown.size(); i++)
    for (size_t j = i + 1; j < shown.size(); j++) {
      const UnitLayout &a = row(shown[i]), &b = row(shown[j]);
      EXPECT_FALSE(overlap(a.x, a.width, b.x, b.width) && overlap(a.y, a.height, b.y, b.height))
          << a.name << " and " << b.name;
    }
}

// The two links look and act as links; the counter is red and centred; every
// other unit that draws its own text draws it black, the labels left-aligned.
TEST(Layout, LinksAndColours) {
  EXPECT_EQ(units_where([](const UnitLayout& r) { return r.hand_cursor; }),
            (std::vector<Unit>{标签_更新说明, 标签_许可协议}));
  EXPECT_EQ(row(标签_更新说明).text_colour, rgb(0, 136, 255));
  EXPECT_EQ(row(标签_许可协议).text_colour, rgb(0, 136, 255));
  EXPECT_EQ(row(标签_安装量).text_colour, rgb(255, 0, 0));
  auto drawn_by_the_system = [](const UnitLayout& r) {
    return r.kind == UnitKind::push_button || r.kind == UnitKind::zip_unit;
  };
  EXPECT_EQ(units_where([&](const UnitLayout& r) {
              return !drawn_by_the_system(r) && r.text_colour != rgb(0, 0, 0);
            }),
            (std::vector<Unit>{标签_安装量, 标签_更新说明, 标签_许可协议}));
  EXPECT_EQ(units_where([](const UnitLayout& r) {
              return r.kind == UnitKind::label && r.align == Align::centre;
            }),
            (std::vector<Unit>{标签_安装量}));
}

// Tab walks the four input units from the install button back up the layout;
// Enter belongs to the browse button.
TEST(Layout, KeyboardReachesTheInputUnits) {
  std::vector<Unit> order(layout.focus_order, layout.focus_order + layout.focus_count);
  EXPECT_EQ(order, (std::vector<Unit>{按钮_安装, 按钮_浏览, 编辑框_本地目录, 选择框_许可协议}));
  std::vector<Unit> tab_stops = units_where([](const UnitLayout& r) { return r.tab_stop; });
  EXPECT_EQ(tab_stops, std::vector<Unit>(order.rbegin(), order.rend()));
  EXPECT_EQ(units_where([](const UnitLayout& r) { return r.default_button; }),
            (std::vector<Unit>{按钮_浏览}));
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
    const UnitLayout& u = row(r.unit);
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
