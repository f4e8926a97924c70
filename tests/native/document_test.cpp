/*
 * Releases the mouse on the licence and notes labels of a fake window and checks that the text
 * lands in a .txt copy which is then opened. Each test dispatches its events, or calls
 * show_text_in_editor directly, and then reads the outcome from the world w: the recorded calls,
 * the file entry and the list of opened paths. State set on w has to come after start_over, which
 * resets it.
 */
#include "fixture.h"
#include "installer/payload/payload.h"

static const std::string license_title = "Veltrane2.1安装许可协议";
static const std::string notes_title = "Veltrane2.1更新说明";

class Documents : public WindowTest {
 protected:
  // The separator is added even though w.temp ends in one, because the recorded arguments are
  // compared character for character. Looking up an entry is less strict: the last test finds its
  // copy under w.temp + "t.txt".
  std::string copy_path(const std::string& title) { return w.temp + "\\" + title + ".txt"; }
};

TEST_F(Documents, ReleaseWritesTheCopyAndOpensIt) {
  struct {
    Unit label;
    std::string title;
    std::string document;
  } cases[] = {{标签_许可协议, license_title, license_text},
               {标签_更新说明, notes_title, update_notes}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.title);
    start_over();
    w.dispatch({fake::release(c.label, 3, 40, key_ctrl | key_shift | key_alt)});
    std::string path = copy_path(c.title);
    EXPECT_EQ(w.calls_of("special_folder_path").at(0).args[0], "11");
    EXPECT_EQ(w.calls_of("write_file").at(0).args[0], path);
    ASSERT_NE(w.entry(path), nullptr);
    EXPECT_EQ(w.entry(path)->bytes, c.document);
    EXPECT_EQ(w.opened, (std::vector<std::string>{path}));
    // No control changes.
    EXPECT_TRUE(w.calls_of("set_disabled").empty());
    EXPECT_TRUE(w.calls_of("set_caption").empty());
    EXPECT_TRUE(w.boxes.empty());
  }
}

// Without a temporary folder the copy goes to the root of the current drive.
TEST_F(Documents, NoTemporaryFolder) {
  w.temp = "";
  w.dispatch({fake::release(标签_许可协议)});
  std::string path = "\\" + license_title + ".txt";
  EXPECT_EQ(w.opened, (std::vector<std::string>{path}));
  EXPECT_NE(w.entry("C:\\" + license_title + ".txt"), nullptr);
}

// The copy is replaced whole; one that cannot be written is still opened.
TEST_F(Documents, EarlierCopies) {
  struct {
    const char* what;
    bool read_only, locked;
    std::string after;
  } cases[] = {
      {"longer old copy", false, false, license_text},
      {"read-only copy", true, false, "edited by the user, and longer than the licence text"},
      {"copy held open", false, true, "edited by the user, and longer than the licence text"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    std::string path = copy_path(license_title);
    w.add_file(path, "edited by the user, and longer than the licence text");
    w.entry(path)->read_only = c.read_only;
    w.entry(path)->locked = c.locked;
    w.dispatch({fake::release(标签_许可协议)});
    EXPECT_EQ(w.entry(path)->bytes, c.after);
    EXPECT_EQ(w.opened.size(), 1u);
    EXPECT_TRUE(w.boxes.empty());
  }
}

TEST_F(Documents, TwoReleasesTwoCopiesTwoOpens) {
  // Both events lead to the same path, so the counts show that the second release writes and opens
  // again instead of reusing the first copy.
  w.dispatch({fake::release(标签_更新说明), fake::release(标签_更新说明)});
  EXPECT_EQ(w.calls_of("write_file").size(), 2u);
  EXPECT_EQ(w.opened.size(), 2u);
}

TEST_F(Documents, EmptyContentGivesAnEmptyFile) {
  show_text_in_editor("t", "");
  // The null check tells an empty file from one that was not created.
  ASSERT_NE(w.entry(w.temp + "t.txt"), nullptr);
  EXPECT_EQ(w.entry(w.temp + "t.txt")->bytes, "");
  EXPECT_EQ(w.opened.size(), 1u);
}
