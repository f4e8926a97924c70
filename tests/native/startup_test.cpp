/*
 * Loads the main window and checks what its creation does: it starts the counter thread, looks for
 * running programs, then fills in the folder from the registry. The later tests call
 * fetch_install_count, directly or through the started thread, and follow its caption to the
 * label. Started threads wait for run_threads, and posted closes and captions wait for
 * rt_message_loop or dispatch, so what a test sees depends on which of these it has already
 * called.
 */
#include <algorithm>

#include "fixture.h"

static const std::string refusal = "请关闭Veltrane、再进行安装。";
static const std::string soft_url =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VeltraneSorvik版\\softURL";

class Startup : public WorldTest {
 protected:
  void start() { rt_load_start_window(main_window_layout); }
  size_t count(const char* name) { return w.calls_of(name).size(); }
};

TEST_F(Startup, CounterThreadFirstThenChecksThenFolder) {
  // The length 7 is six characters and the ending NUL; without it the string constructor would
  // stop before the NUL, and the stored data would lack it.
  w.set_registry(soft_url, fake::reg_sz, std::string("E:\\Old\0", 7));
  start();
  // Other calls are filtered out, so the test fixes the order of these four and leaves room for
  // further calls between them.
  std::vector<std::string> names;
  for (auto& n : w.call_names())
    if (n == "start_thread" || n == "process_snapshot" || n == "read_registry_text" ||
        n == "set_content")
      names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"start_thread", "process_snapshot", "process_snapshot",
                                             "read_registry_text", "set_content"}));
  EXPECT_EQ(w.calls_of("read_registry_text")[0].args, (std::vector<std::string>{"4", soft_url}));
  EXPECT_TRUE(w.boxes.empty());
  EXPECT_TRUE(w.window_shown);
  EXPECT_EQ(w.units[编辑框_本地目录].text, "E:\\Old");
  // The thread is started but has not run yet, so the label still shows its waiting text.
  EXPECT_EQ(w.units[标签_安装量].text, "获取中…");
}

// One refusal whichever of the programs runs; the folder is filled in all the
// same and the window goes once the loop takes up the close.
TEST_F(Startup, RunningPrograms) {
  // Each program looked for takes its own snapshot, Veltrane.exe first. Finding it skips the
  // second look, hence 1 even when both run; Tessaline.exe alone is found by the second, hence 2.
  struct {
    std::vector<std::string> processes;
    bool refused;
    size_t snapshots;
  } cases[] = {
      {{"explorer.exe"}, false, 2},
      {{"Veltrane.exe"}, true, 1},
      {{"VELTRANE.EXE"}, true, 1},
      {{"Tessaline.exe"}, true, 2},
      {{"Tessaline.exe", "Veltrane.exe"}, true, 1},
      {{"Veltrane.exe.old", "Tessaline"}, false, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.processes[0]);
    start_over();
    w.processes = c.processes;
    w.set_registry(soft_url, fake::reg_sz, std::string("E:\\Old\0", 7));
    start();
    EXPECT_EQ(count("process_snapshot"), c.snapshots);
    ASSERT_EQ(w.boxes.size(), c.refused ? 1u : 0u);
    EXPECT_EQ(count("window_close"), c.refused ? 1u : 0u);
    EXPECT_EQ(w.units[编辑框_本地目录].text, "E:\\Old");
    EXPECT_EQ(count("start_thread"), 1u);
    if (c.refused) {
      EXPECT_EQ(w.boxes[0].text, refusal);
      EXPECT_EQ(w.boxes[0].style, 0);
      EXPECT_EQ(w.boxes[0].caption, "");
      auto names = w.call_names();
      EXPECT_LT(std::find(names.begin(), names.end(), "message_box"),
                std::find(names.begin(), names.end(), "window_close"));
    }
    // Up to here the close is only queued: the window is still shown, and goes when the loop runs.
    EXPECT_TRUE(w.window_shown);
    rt_message_loop();
    EXPECT_EQ(w.window_exists, !c.refused);
  }
}

TEST_F(Startup, PreFilledFolder) {
  // Type 0 stores no value. A missing, empty or non-text value leads to the default folder, while
  // two spaces count as text and are shown untrimmed.
  struct {
    const char* what;
    int type;
    std::string data;
    std::string shown;
  } cases[] = {
      {"none", 0, "", "D:\\VeltraneSorvik版"},
      {"a folder from the picker", fake::reg_sz, std::string("E:\\Soft\\\0", 9), "E:\\Soft\\"},
      {"empty", fake::reg_sz, std::string(1, '\0'), "D:\\VeltraneSorvik版"},
      {"a number", fake::reg_dword, "\x05\0\0\0", "D:\\VeltraneSorvik版"},
      {"spaces", fake::reg_sz, std::string("  \0", 3), "  "},
      {"expanded", fake::reg_expand_sz, std::string("%ProgramFiles%\\V\0", 17),
       "C:\\Program Files\\V"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    // Stored in lower case although the value says %ProgramFiles%: the expansion has to find the
    // variable whatever its case.
    w.environment["programfiles"] = "C:\\Program Files";
    if (c.type) w.set_registry(soft_url, c.type, c.data);
    start();
    EXPECT_EQ(w.units[编辑框_本地目录].text, c.shown);
  }
}

// A thread that cannot start is passed over in silence: the window stays open and the label keeps
// its waiting text.
TEST_F(Startup, NoThreadNoMessage) {
  w.thread_start_fails = true;
  start();
  rt_message_loop();
  EXPECT_TRUE(w.boxes.empty());
  EXPECT_TRUE(w.window_exists);
  EXPECT_EQ(w.units[标签_安装量].text, "获取中…");
}

class Counter : public WindowTest {};

TEST_F(Counter, CaptionOfTheBody) {
  // The body counts up to its first NUL, and an empty result means failure: the five bytes 12,
  // NUL, 34 show 12, while a leading NUL shows the failure text. Line ends and error pages are not
  // filtered.
  struct {
    std::string body;
    std::string caption;
  } cases[] = {
      {"305", "安装量：305"},
      {"", "获取失败。"},
      {std::string("12\0"
                   "34",
                   5),
       "安装量：12"},
      {std::string("\0"
                   "12",
                   3),
       "获取失败。"},
      {"305\r\n", "安装量：305\r\n"},
      {"<html><body>404 Not Found</body></html>",
       "安装量：<html><body>404 Not Found</body></html>"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.body);
    start_over();
    w.http_body = c.body;
    fetch_install_count();
    EXPECT_EQ(w.calls_of("http_get").at(0).args[0],
              "http://" COUNTER_HOST "/vrnt/tongji/index.asp");
    // Posted, never set from the worker.
    EXPECT_TRUE(w.calls_of("set_caption").empty());
    EXPECT_EQ(w.calls_of("post_caption").at(0).args, (std::vector<std::string>{"1", c.caption}));
    // Delivers the posted caption; the label changes only now.
    w.dispatch({});
    EXPECT_EQ(w.units[标签_安装量].text, c.caption);
  }
}

// The thread started at creation fetches once; its caption arrives in the
// loop, or is dropped when the window is gone.
TEST_F(Counter, FromTheStartedThread) {
  // Starts again without a window, because this test watches the creation itself.
  w.reset();
  w.http_body = "7";
  rt_load_start_window(main_window_layout);
  ASSERT_EQ(w.threads.size(), 1u);
  w.run_threads();
  EXPECT_EQ(w.calls_of("http_get").size(), 1u);
  rt_message_loop();
  EXPECT_EQ(w.units[标签_安装量].text, "安装量：7");

  w.reset();
  // The running program gets the window closed in the loop, so the worker's caption is posted
  // after the window has gone and must be dropped.
  w.processes = {"Veltrane.exe"};
  rt_load_start_window(main_window_layout);
  rt_message_loop();
  ASSERT_FALSE(w.window_exists);
  w.run_threads();
  w.dispatch({});
  EXPECT_EQ(w.units[标签_安装量].text, "获取中…");
}
