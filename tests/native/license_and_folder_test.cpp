#include "fixture.h"

// The install button follows the box from its first click on; before that
// both stand as the layout has them.
TEST_F(WindowTest, LicenceBoxClicks) {
  struct {
    int clicks;
    bool ticked, install_disabled;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, false}};
  for (auto& c : cases) {
    start_over();
    for (int i = 0; i < c.clicks; i++) click(选择框_许可协议);
    EXPECT_EQ(w.units[选择框_许可协议].checked, c.ticked) << c.clicks;
    EXPECT_EQ(w.units[按钮_安装].disabled, c.install_disabled) << c.clicks;
    EXPECT_TRUE(w.boxes.empty());
  }
}

TEST_F(WindowTest, BrowseFillsTheFolder) {
  struct {
    std::string picked;
    std::string content;
  } cases[] = {
      {"C:\\Program Files", "C:\\Program Files\\VeltraneSorvik版\\"},
      {"E:\\", "E:\\VeltraneSorvik版\\"},
      {"D:\\VeltraneSorvik版", "D:\\VeltraneSorvik版\\VeltraneSorvik版\\"},
      // 乗 is 81 5C: its second byte is no separator, so one is still added.
      {"C:\\乗", "C:\\乗\\VeltraneSorvik版\\"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.picked);
    start_over();
    w.folder_answers = {c.picked};
    click(按钮_浏览);
    EXPECT_EQ(w.calls_of("browse_for_folder").at(0).args[0],
              "请选择‘VeltraneSorvik版’的安装目录：");
    EXPECT_EQ(text_of(编辑框_本地目录), c.content);
    EXPECT_EQ(w.units[编辑框_本地目录].selection_length, (int)c.content.size());
    EXPECT_EQ(w.focus, 编辑框_本地目录);
    EXPECT_TRUE(w.boxes.empty());
  }
}

TEST_F(WindowTest, BrowseCancelledChangesNothing) {
  w.units[编辑框_本地目录].text = "F:\\typed";
  w.focus = 按钮_浏览;
  w.calls.clear();
  click(按钮_浏览);
  EXPECT_EQ(text_of(编辑框_本地目录), "F:\\typed");
  EXPECT_EQ(w.focus, 按钮_浏览);
  EXPECT_EQ(w.call_names(), (std::vector<std::string>{"event click", "browse_for_folder"}));
}
