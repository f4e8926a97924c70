/*
 * Clicks the install button on a fake window and checks what the run touches: calls in order,
 * files, registry entry, shortcuts, boxes and the window itself. run() comes back only when the
 * whole click has been handled, pauses and boxes included, so a test first queues what is to
 * happen on the way (box_answers, pause_events, box_events, failure switches) and then reads the
 * outcome from w. Pauses and boxes take their queued lists in turn. The order in StepsInOrder is
 * the key to the other tests: it fixes what each pause lies between and what a failure has already
 * left behind.
 */
#include <algorithm>
#include <functional>

#include "fixture.h"
#include "installer/payload/payload.h"

using fake::World;

// Must equal the text the layout puts in the folder box, since tests that set no target of their
// own install here.
static const std::string folder = "D:\\VeltraneSorvik版";
static const std::string failed = "安装失败，可能被电脑安全软件拦截，您可以重新打开试试。";
static const std::string run_prompt = "是否运行‘VeltraneSorvik版’？";
static const std::string installed = "安装成功！";
// The last part is the name of the value, the rest is its key. The value records the install
// folder, and a later run compares its target with it before installing over an existing folder.
static const std::string soft_url =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VeltraneSorvik版\\softURL";
// One whole run: the busy caption, the percentages of the unpacking, then the idle caption from
// the reset. A second run started inside the first would add to this list.
static const std::vector<std::string> run_captions = {"安装中…", "0%",  "20%",  "40%",
                                                      "60%",     "80%", "100%", "秒秒安装"};

// start_over ticks the licence box and empties the record, so calls[0] is the install click and
// indexes into the record count from there.
class Install : public TickedWindowTest {
 protected:
  void run() { click(按钮_安装); }
  // The install button as it stood behind a box.
  const fake::UnitState& install_behind(const fake::Box& box) { return box.units.at(按钮_安装); }
  std::vector<std::string> box_texts() {
    std::vector<std::string> r;
    for (auto& b : w.boxes) r.push_back(b.text);
    return r;
  }
  // The record, one line per call, without the progress of the unpacking.
  std::vector<std::string> steps() {
    std::vector<std::string> r;
    for (auto& c : w.calls) {
      if (c.name == "progress" || c.name == "unit_refresh") continue;
      // Testing the last byte is enough, because '%' cannot be the second byte of a two-byte GBK
      // character. The caption must not be empty, since back() on an empty string is undefined.
      if (c.name == "set_caption" && c.args[1].back() == '%') continue;
      std::string line = c.name;
      // The unit and its new state go into the line, as in "set_disabled 6 true", so that the busy
      // state and the reset read as different steps.
      if (c.name == "set_disabled") line += " " + c.args[0] + " " + c.args[1];
      if (c.name == "set_caption") line += " " + c.args[1];
      if (c.name == "message_box" || c.name == "window_hold_close") line += " " + c.args[0];
      r.push_back(line);
    }
    return r;
  }
};

TEST_F(Install, StepsInOrder) {
  w.box_answers = {box_ok, box_yes};
  run();
  // The close hold is taken right after the click and given back last. window_close therefore only
  // asks for the close, and "window destroyed" follows once the hold is gone. Units 6, 7 and 9 are
  // the folder box, the browse button and the install button; they are enabled again before the
  // run prompt, not after it.
  std::vector<std::string> expected = {
      "event click", "window_hold_close true", "content", "checked",
      // the drive probe
      "open_file", "write_bytes_to_file", "close_file", "file_exists", "delete_file",
      // the busy state
      "set_disabled 6 true", "set_disabled 7 true", "set_disabled 9 true", "set_caption 安装中…",
      "create_directory"};
  // The registry values come after the folder is created and before the archive is written, so a
  // run that fails later has already recorded its folder.
  expected.insert(expected.end(), 7, "write_registry_value");
  // The first pause lies between writing the archive and unpacking it, the second between
  // unpacking and deleting it. The pause_events of the other tests rely on these two places.
  expected.insert(expected.end(),
                  {"write_file", "delay_with_events", "zip_extract", "delay_with_events",
                   "delete_file", "special_folder_path", "create_shortcut", "special_folder_path",
                   "create_shortcut", "message_box " + installed,
                   // the reset
                   "set_disabled 6 false", "set_disabled 7 false", "set_disabled 9 false",
                   "set_caption 秒秒安装", "message_box " + run_prompt, "shell_execute",
                   "window_close", "window_hold_close false", "window destroyed"});
  EXPECT_EQ(steps(), expected);
  for (auto& d : w.calls_of("delay_with_events")) EXPECT_EQ(d.args[0], "100");
}

TEST_F(Install, WhatACompleteRunLeaves) {
  std::string archive_on_disk;
  // The run deletes its archive, so the bytes are taken in the first pause, while the file is
  // still there.
  w.pause_events = {{[&] { archive_on_disk = w.entry(folder + "\\Veltrane.zip")->bytes; }}};
  run();
  EXPECT_EQ(archive_on_disk,
            std::string((const char*)embedded_archive, embedded_archive_end - embedded_archive));
  EXPECT_EQ(w.calls_of("write_file")[0].args[0], folder + "\\Veltrane.zip");
  EXPECT_EQ(w.calls_of("zip_extract")[0].args,
            (std::vector<std::string>{"2", folder + "\\Veltrane.zip", folder}));
  EXPECT_EQ(w.entry(folder + "\\Veltrane.zip"), nullptr);
  for (auto& name : w.zip_entries) EXPECT_NE(w.entry(folder + "\\" + name), nullptr) << name;

  // The lookup uses the finished file, with ".lnk" and one separator. The call itself is given the
  // name without the extension and with a doubled separator, which is checked further down.
  const fake::Shortcut* first = w.shortcut(w.desktop + "VeltraneSorvik版.lnk");
  const fake::Shortcut* second = w.shortcut(w.desktop + "Tessaline.lnk");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->target, folder + "\\Veltrane.exe");
  EXPECT_EQ(first->description, "Veltrane，Sorvik云写作");
  EXPECT_EQ(second->target, folder + "\\Tessaline.exe");
  EXPECT_EQ(second->description, "Tessaline");
  for (auto* s : {first, second}) {
    EXPECT_EQ(s->arguments, "");
    EXPECT_EQ(s->working_folder, folder);
  }
  auto links = w.calls_of("create_shortcut");
  EXPECT_EQ(links[0].args[0], w.desktop + "\\VeltraneSorvik版");
  EXPECT_EQ(links[1].args[0], w.desktop + "\\Tessaline");
  EXPECT_FALSE(w.window_exists);
}

TEST_F(Install, CaptionsAndBoxesThroughARun) {
  run();
  EXPECT_EQ(w.captions_set(按钮_安装), run_captions);
  // Stopping one short of the end keeps calls[i + 1] in range.
  for (size_t i = 0; i + 1 < w.calls.size(); i++)
    if (w.calls[i].name == "set_caption" && w.calls[i].args[1].back() == '%') {
      EXPECT_EQ(w.calls[i + 1], (fake::Call{"unit_refresh", {"9"}}));
    }
  ASSERT_EQ(w.boxes.size(), 2u);
  EXPECT_EQ(w.boxes[0].text, installed);
  EXPECT_EQ(w.boxes[0].style, 0);
  EXPECT_EQ(w.boxes[0].caption, "");
  // Each box keeps a copy of the units as they stood when it was shown. The reset falls between
  // the two boxes: behind the first the button is still disabled at "100%", behind the second it
  // is idle again.
  EXPECT_EQ(install_behind(w.boxes[0]).text, "100%");
  EXPECT_TRUE(install_behind(w.boxes[0]).disabled);
  EXPECT_EQ(w.boxes[1].text, run_prompt);
  EXPECT_EQ(w.boxes[1].style, 0x24);
  EXPECT_EQ(w.boxes[1].caption, "");
  EXPECT_EQ(install_behind(w.boxes[1]).text, "秒秒安装");
  EXPECT_FALSE(install_behind(w.boxes[1]).disabled);
}

TEST_F(Install, RunPromptAnswers) {
  struct {
    int answer;
    std::vector<std::string> started;
  } cases[] = {{box_yes, {folder + "\\Veltrane.exe"}}, {box_no, {}}};
  for (auto& c : cases) {
    start_over();
    w.box_answers = {box_ok, c.answer};
    run();
    EXPECT_EQ(w.started, c.started);
    EXPECT_EQ(w.calls_of("window_close").size(), 1u);
    EXPECT_FALSE(w.window_exists);
  }
}

// Every road that ends before the success box: one box, then the window idle
// again and open.
TEST_F(Install, FailureRoads) {
  const std::string unused = "D:\\Programs\\VeltraneSorvik版";
  auto none = [](World&) {};
  struct Row {
    const char* what;
    // The drive probe gets the first three characters, which the box then quotes:
    // "D:\VeltraneSorvik版" gives "D:\", "\\server\share" gives "\\s", and an empty folder gives
    // "<>".
    std::string target;
    std::function<void(World&)> setup;
    std::string text;
    int style;
    std::string caption;
    // Shows how far the run came: the idle caption before the busy state, "安装中…" before unpacking,
    // a percentage after that. It does not tell success from failure, since an unpacking that
    // fails at an entry still ends on "100%".
    std::string caption_behind;  // of the install button while the box shows
    // True from the point where the folder exists. A full disk gets that far: the probe passes
    // because it needs only an empty file, the folder is created, the entry is written, and then
    // the archive fails.
    bool entry_written;
  } rows[] = {
      {"licence box unticked", folder, [](World& w) { w.units[选择框_许可协议].checked = false; },
       "您还没有阅读过许可协议", 0, "", "秒秒安装", false},
      {"no drive D", folder, [](World& w) { w.remove_drive('D'); }, "磁盘<D:\\>不存在", 0x30,
       "磁盘不存在", "秒秒安装", false},
      {"read-only drive", folder, [](World& w) { w.drives['d'].read_only = true; },
       "磁盘<D:\\>不存在", 0x30, "磁盘不存在", "秒秒安装", false},
      {"empty folder", "", none, "磁盘<>不存在", 0x30, "磁盘不存在", "秒秒安装", false},
      {"network path", "\\\\server\\share", none, "磁盘<\\\\s>不存在", 0x30, "磁盘不存在",
       "秒秒安装", false},
      {"parent missing", "D:\\Missing\\VeltraneSorvik版", none, "创建软件目录失败", 0, "",
       "安装中…", false},
      {"a file of that name", folder, [](World& w) { w.add_file(folder, "x"); }, "创建软件目录失败",
       0, "", "安装中…", false},
      {"access refused", unused,
       [](World& w) {
         w.add_folder("D:\\Programs");
         // With the parent present but read-only, creating the folder fails for lack of access and
         // not for a missing path.
         w.entry("D:\\Programs")->read_only = true;
       },
       "创建软件目录失败", 0, "", "安装中…", false},
      {"archive not written", folder, [](World& w) { w.drives['d'].full = true; }, failed, 0, "",
       "安装中…", true},
      {"unpacking fails", folder, [](World& w) { w.zip_fails_at_entry = 2; }, failed, 0, "", "100%",
       true},
      {"unpacking fails before counting", folder, [](World& w) { w.zip_fails_before_count = true; },
       failed, 0, "", "0%", true},
      {"archive gone before unpacking", folder,
       [](World& w) {
         // This runs in the first pause, long after setup has returned. Capturing w by reference
         // still works, as it refers to the fixture's world and not to a local copy.
         w.pause_events = {{[&w] { w.entries.erase(w.key_of(folder + "\\Veltrane.zip")); }}};
       },
       failed, 0, "", "0%", true},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.what);
    start_over();
    // Setting the text directly raises no event, so the record still starts with the install
    // click. It comes before setup, which may change the window or the world further.
    w.units[编辑框_本地目录].text = r.target;
    r.setup(w);
    run();
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, r.text);
    EXPECT_EQ(w.boxes[0].style, r.style);
    EXPECT_EQ(w.boxes[0].caption, r.caption);
    EXPECT_EQ(install_behind(w.boxes[0]).text, r.caption_behind);
    bool busy = r.caption_behind != "秒秒安装";
    EXPECT_EQ(install_behind(w.boxes[0]).disabled, busy);
    // The licence check comes before the drive probe, so this row must not touch a file.
    if (r.text == "您还没有阅读过许可协议") {
      EXPECT_TRUE(w.calls_of("open_file").empty());
    }
    // A run that stops before the busy state has nothing to reset, so the units are not touched at
    // all.
    if (!busy) {
      EXPECT_TRUE(w.calls_of("set_disabled").empty());
      EXPECT_TRUE(w.calls_of("set_caption").empty());
      EXPECT_TRUE(w.calls_of("create_directory").empty());
    }
    for (Unit u : {编辑框_本地目录, 按钮_浏览, 按钮_安装}) EXPECT_FALSE(w.units[u].disabled);
    EXPECT_EQ(text_of(按钮_安装), "秒秒安装");
    EXPECT_EQ(w.registry_value(soft_url) != nullptr, r.entry_written);
    EXPECT_TRUE(w.calls_of("create_shortcut").empty());
    EXPECT_TRUE(w.calls_of("window_close").empty());
    // calls[0] is the click itself. Every failure row must give the hold back as its last call, or
    // the window could not be closed afterwards.
    EXPECT_EQ(w.calls[1], (fake::Call{"window_hold_close", {"true"}}));
    EXPECT_EQ(w.calls.back(), (fake::Call{"window_hold_close", {"false"}}));
    EXPECT_TRUE(w.window_exists);
  }
}

TEST_F(Install, WhatAFailedUnpackingLeaves) {
  w.zip_fails_at_entry = 2;
  run();
  // There is no clean-up after a failure: the whole archive and the entries unpacked so far stay
  // in the folder.
  EXPECT_EQ(w.entry(folder + "\\Veltrane.zip")->bytes.size(),
            (size_t)(embedded_archive_end - embedded_archive));
  EXPECT_NE(w.entry(folder + "\\Veltrane.exe"), nullptr);
  EXPECT_EQ(w.entry(folder + "\\卸载.exe"), nullptr);
}

// An archive that cannot be deleted stays; nothing is said about it.
TEST_F(Install, ArchiveThatCannotBeDeleted) {
  // The first pause gets an empty list. The lock is set in the second, when the archive has been
  // unpacked, so only the delete runs into it.
  w.pause_events = {{}, {[this] { w.entry(folder + "\\Veltrane.zip")->locked = true; }}};
  run();
  EXPECT_NE(w.entry(folder + "\\Veltrane.zip"), nullptr);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{installed, run_prompt}));
}

// An existing folder is installed over only when the uninstall entry records
// it; the user's own folder, holding files named like ours, stays as it was.
TEST_F(Install, ExistingFolderOnlyWhenRecorded) {
  struct Row {
    const char* what;
    // A match with the target ignores ASCII case and one closing backslash on either side. It is
    // not enough by itself: drive roots, relative paths and paths with a "." or ".." part are
    // refused even when recorded and typed alike.
    std::string recorded;  // softURL; none when empty
    std::string target;
    std::string existing;  // the folder that is there
    bool installs;
  } rows[] = {
      {"the recorded folder", folder, folder, folder, true},
      {"in other ASCII case", "d:\\VELTRANEsorvik版", folder, folder, true},
      {"recorded with a closing backslash", folder + "\\", folder, folder, true},
      {"typed with a closing backslash", folder, folder + "\\", folder, true},
      {"two closing backslashes", folder, folder + "\\\\", folder, false},
      {"nothing recorded", "", folder, folder, false},
      {"another folder recorded", "D:\\Other", folder, folder, false},
      {"a folder inside it recorded", folder + "\\sub", folder, folder, false},
      // 81 41 and 81 61 are two characters, not one in two cases.
      {"a trail byte in other case", "D:\\\x81\x41", "D:\\\x81\x61", "D:\\\x81\x61", false},
      // 乗 is 81 5C: its second byte is no closing backslash.
      {"a character ending in 0x5C", "D:\\\x81", "D:\\乗", "D:\\乗", false},
      {"乗 and two dots: one name, not ..", "D:\\乗..", "D:\\乗..", "D:\\乗..", true},
      {"a file where the recorded folder is", folder + "\\Veltrane.exe", folder + "\\Veltrane.exe",
       folder, false},
      {"a drive root", "D:\\", "D:\\", "D:\\", false},
      {"a drive root of two backslashes", "D:\\\\", "D:\\\\", "D:\\", false},
      {"a drive", "D:", "D:", "D:", false},
      {"a drive root by way of .", "D:\\.", "D:\\.", "D:\\", false},
      {"a drive root by way of ..", "D:\\Soft\\..", "D:\\Soft\\..", "D:\\Soft", false},
      {"the same with a slash", "D:\\Soft/..", "D:\\Soft/..", "D:\\Soft", false},
      {"the current folder", ".", ".", "C:\\Setup", false},
      {"a folder of the current one", "abc", "abc", "C:\\Setup\\abc", false},
      {"a folder of the current drive", "\\ab", "\\ab", "C:\\ab", false},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.what);
    start_over();
    // The terminating zero is part of the stored data, so it is added here and expected again when
    // the value is read back.
    if (!r.recorded.empty()) w.set_registry(soft_url, fake::reg_sz, r.recorded + '\0');
    // The folder also lets the drive probe pass where the target is relative. For "abc" the probe
    // tries "abc\TEMP.TMP", which needs C:\Setup\abc; without it the row would end in the
    // missing-disk box instead.
    w.add_folder(r.existing);
    w.add_file(r.existing + "\\Veltrane.zip", "the user's archive");
    // This file is also the target of the row whose recorded path is a file: the record matches
    // there, but what stands at the path is no folder.
    w.add_file(r.existing + "\\Veltrane.exe", "the user's program");
    w.add_file(r.existing + "\\mine.txt", "the user's");
    w.units[编辑框_本地目录].text = r.target;
    run();
    auto bytes = [&](const char* name) {
      fake::Entry* e = w.entry(r.existing + "\\" + name);
      return e ? e->bytes : "(none)";
    };
    EXPECT_EQ(bytes("mine.txt"), "the user's");
    if (r.installs) {
      EXPECT_EQ(box_texts(), (std::vector<std::string>{installed, run_prompt}));
      EXPECT_EQ(bytes("Veltrane.exe"), "entry Veltrane.exe");
      EXPECT_EQ(bytes("Veltrane.zip"), "(none)");
      const fake::RegistryValue* recorded = w.registry_value(soft_url);
      // The run writes the folder anew as it was typed. If "D:\X\" was recorded and "D:\X" typed,
      // the value afterwards is "D:\X".
      EXPECT_EQ(recorded ? recorded->data : "(none)", r.target + '\0');
    } else {
      // The refusal has to come before the first registry value and the first file are written, so
      // that the user's files and the old record stay as they were.
      EXPECT_EQ(box_texts(), (std::vector<std::string>{"创建软件目录失败"}));
      EXPECT_EQ(bytes("Veltrane.zip"), "the user's archive");
      EXPECT_EQ(bytes("Veltrane.exe"), "the user's program");
      EXPECT_TRUE(w.calls_of("write_registry_value").empty());
      EXPECT_TRUE(w.calls_of("write_file").empty());
    }
  }
}

// A failed unpacking leaves the folder and the entry that records it: the
// next click installs into it.
TEST_F(Install, AgainAfterAFailedUnpacking) {
  w.zip_fails_at_entry = 2;
  run();
  EXPECT_EQ(box_texts(), (std::vector<std::string>{failed}));
  // -1 switches the failure off. The world is not started afresh, because the second run depends
  // on the folder and the registry entry left by the first.
  w.zip_fails_at_entry = -1;
  w.boxes.clear();
  run();
  ASSERT_EQ(box_texts(), (std::vector<std::string>{installed, run_prompt}));
  EXPECT_EQ(w.entry(folder + "\\卸载.exe")->bytes, "entry 卸载.exe");
}

// The licence box re-enables the install button inside a pause; a click on
// it there changes nothing.
TEST_F(Install, ClickDuringARunDoesNothing) {
  // All three events fall into the first pause. The first click unticks the box and the second
  // ticks it again, which enables the install button in the middle of the run.
  w.pause_events = {
      {fake::click(选择框_许可协议), fake::click(选择框_许可协议), fake::click(按钮_安装)}};
  run();
  size_t inner = 0;
  // Starting at 1 skips the click that began the run, so inner stays 0 when the second click was
  // not recorded.
  for (size_t i = 1; i < w.calls.size(); i++)
    if (w.calls[i].name == "event click" && w.calls[i].args[0] == "9") inner = i;
  ASSERT_GT(inner, 0u);
  // Unpacking comes directly after the inner click, so its handler made no recorded call, not even
  // to take or release the close hold.
  EXPECT_EQ(w.calls[inner + 1].name, "zip_extract");
  EXPECT_EQ(w.calls_of("create_directory").size(), 1u);
  EXPECT_EQ(w.captions_set(按钮_安装), run_captions);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{installed, run_prompt}));
}

// While a run is under way the window refuses to close; a posted close waits
// until the run has returned.
TEST_F(Install, WindowStaysWhileARunIsUnderWay) {
  struct {
    const char* what;
    std::vector<std::vector<fake::Event>> pauses, boxes;
    bool zip_fails;
    // Whether the window is gone at the end, for whatever reason. In the first row the user's
    // close is refused, but the successful run closes the window itself. In the third the refused
    // close is dropped and the failed run leaves the window open; a posted close, as in the
    // fourth, is kept and takes effect later.
    bool closes;
  } cases[] = {
      {"close box in a pause", {{fake::user_close()}}, {}, false, true},
      {"close posted in a pause", {{}, {fake::posted_close()}}, {}, false, true},
      {"close box while the failure shows", {}, {{fake::user_close()}}, true, false},
      {"close posted while the failure shows", {}, {{fake::posted_close()}}, true, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    w.pause_events = c.pauses;
    w.box_events = c.boxes;
    w.zip_fails_before_count = c.zip_fails;
    run();
    EXPECT_EQ(w.boxes.size(), c.zip_fails ? 1u : 2u);
    auto names = w.call_names();
    EXPECT_EQ(w.window_exists, !c.closes);
    if (c.closes) {
      // The last call is then "window destroyed", so the one before it must be the release of the
      // hold.
      EXPECT_EQ(names[names.size() - 2], "window_hold_close");
    }
    // The second row asks for two closes, the posted one and the run's own, yet the window is
    // destroyed once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "window destroyed"), c.closes ? 1 : 0);
  }
}

TEST_F(Install, ShortcutRetry) {
  std::string first = w.desktop + "\\VeltraneSorvik版", second = w.desktop + "\\Tessaline";
  const std::string retry = "快捷方式创建失败。。。请自己手动创建。";
  struct {
    // One answer per create_shortcut call, 0 for failure; once they run out, calls succeed. Only
    // the first shortcut is retried, and only once: with {0, 0, 0} it fails, the box shows, the
    // retry fails, and the second shortcut fails without a box of its own.
    std::deque<int> answers;
    std::vector<std::string> links;
    std::vector<std::string> boxes;
  } cases[] = {
      {{}, {first, second}, {installed, run_prompt}},
      {{1, 0}, {first, second}, {installed, run_prompt}},
      {{0}, {first, first, second}, {retry, installed, run_prompt}},
      {{0, 0, 0}, {first, first, second}, {retry, installed, run_prompt}},
  };
  for (auto& c : cases) {
    start_over();
    w.shortcut_answers = c.answers;
    run();
    std::vector<std::string> links;
    for (size_t i = 0; i < w.calls.size(); i++) {
      if (w.calls[i].name != "create_shortcut") continue;
      links.push_back(w.calls[i].args[0]);
      // The desktop folder is asked for again before each attempt, the retry included. The index i
      // - 1 is valid because calls[0] is the click.
      EXPECT_EQ(w.calls[i - 1], (fake::Call{"special_folder_path", {"3"}}));
    }
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(box_texts(), c.boxes);
    EXPECT_EQ(w.boxes[0].style, 0);
  }
}

// A folder from the picker ends in "\": every path made from it has two.
TEST_F(Install, FolderEndingInASeparator) {
  w.units[编辑框_本地目录].text = "D:\\Soft\\";
  w.box_answers = {box_ok, box_yes};
  run();
  EXPECT_EQ(w.calls_of("create_directory")[0].args[0], "D:\\Soft\\");
  EXPECT_EQ(w.calls_of("write_file")[0].args[0], "D:\\Soft\\\\Veltrane.zip");
  EXPECT_EQ(w.calls_of("zip_extract")[0].args,
            (std::vector<std::string>{"2", "D:\\Soft\\\\Veltrane.zip", "D:\\Soft\\"}));
  auto links = w.calls_of("create_shortcut");
  EXPECT_EQ(links[0].args[1], "D:\\Soft\\\\Veltrane.exe");
  EXPECT_EQ(links[0].args[4], "D:\\Soft\\");
  EXPECT_EQ(links[1].args[1], "D:\\Soft\\\\Tessaline.exe");
  EXPECT_EQ(w.started, (std::vector<std::string>{"D:\\Soft\\\\Veltrane.exe"}));
  // The lookup with a single separator finds the file, so the doubled one in the paths leads to
  // the same folder.
  EXPECT_NE(w.entry("D:\\Soft\\Tessaline.exe"), nullptr);
}

// What else may run inside the pauses runs to its end, and the run goes on.
TEST_F(Install, LabelsAndLicenceBoxWorkInThePauses) {
  // The click in the second pause unticks the licence box. The run read the box only at its start,
  // so it goes on to the success box.
  w.pause_events = {{fake::release(标签_许可协议)},
                    {fake::release(标签_更新说明), fake::click(选择框_许可协议)}};
  run();
  EXPECT_EQ(w.opened.size(), 2u);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{installed, run_prompt}));
  // The reset enables the button whatever the box says.
  EXPECT_FALSE(w.units[选择框_许可协议].checked);
  EXPECT_FALSE(w.units[按钮_安装].disabled);
}

TEST_F(Install, ProgressCaption) {
  struct {
    int percent;
    const char* caption;
  } cases[] = {{0, "0%"}, {40, "40%"}, {100, "100%"}, {-1, "-1%"}};
  for (auto& c : cases) {
    w.calls.clear();
    // The handler is called directly, without a run. It turns the number into text as it is, with
    // no limit to 0 to 100: -1 gives "-1%".
    on_extract_progress(c.percent);
    EXPECT_EQ(text_of(按钮_安装), c.caption);
    EXPECT_EQ(w.call_names(), (std::vector<std::string>{"set_caption", "unit_refresh"}));
  }
}
