// The window units in this process: properties, label releases, the close
// hold and the caption hand-off.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "platform/win32/window.h"
#include "scratch.h"

namespace {

// The -1 values mean that no release has been reported yet; a real one gives no negative number.
struct Released {
  int x = -1, y = -1, keys = -1;
} released;
int progress_seen = -1;

void on_released(int x, int y, int keys) { released = {x, y, keys}; }
void on_progress(int percent) { progress_seen = percent; }
int default_clicks;
void on_button_clicked() { default_clicks++; }

// The ids start at 1 and follow the rows of units, so label is units[0]. A new unit has to be
// added at the same place in both.
enum : Unit { label = 1, zip, box, edit, button };

const UnitLayout units[] = {
    {"label", UnitKind::label, 10, 10, 100, 20, "标签", rgb(0, 0, 0), Align::left, true, false,
     false, true, nullptr, on_released, nullptr},
    {"zip", UnitKind::zip_unit, 0, 0, 26, 26, "", rgb(0, 0, 0), Align::left, false, false, false,
     false, nullptr, nullptr, on_progress},
    {"box", UnitKind::check_box, 10, 40, 100, 22, "box", rgb(0, 0, 0), Align::left, false, true,
     false, true, nullptr, nullptr, nullptr},
    {"edit", UnitKind::edit_box, 10, 70, 200, 24, "D:\\VeltraneSorvik版", rgb(0, 0, 0), Align::left,
     false, true, false, true, nullptr, nullptr, nullptr},
    {"button", UnitKind::push_button, 10, 100, 80, 30, "秒秒安装", rgb(0, 0, 0), Align::centre,
     false, true, true, true, on_button_clicked, nullptr, nullptr},
};
const Unit order[] = {button, edit, box};
// The 5 and the 3 are the lengths of units and order and have to change with them.
const WindowLayout layout = {"window units test", 300, 200, units, 5, order, 3, nullptr};

class WindowUnits : public ::testing::Test {
 protected:
  void SetUp() override { rt_load_start_window(layout); }
  // A window that a test left open is closed and its loop run to the end. A quit message still in
  // the queue is then removed, since it would end the message loop of the next test at once.
  void TearDown() override {
    if (platform.main_hwnd) {
      window_close();
      rt_message_loop();
    }
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  // Dispatches until done() holds, for at most five seconds.
  template <class F>
  bool pump_until(F done) {
    // The condition is tested once more after the time is up, so that what the last pause
    // dispatched still counts.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
      if (done()) return true;
      delay_with_events(10);
    }
    return done();
  }
};

TEST_F(WindowUnits, PropertiesReadAndWriteTheControls) {
  EXPECT_STREQ(caption(main_window).c_str(), "window units test");
  EXPECT_STREQ(caption(label).c_str(), "标签");
  set_caption(button, "安装中…");
  EXPECT_STREQ(caption(button).c_str(), "安装中…");
  set_content(edit, "E:\\乗\\");
  EXPECT_STREQ(content(edit).c_str(), "E:\\乗\\");
  set_selected_length(edit, 3);
  // Both start at 9, a value the selection cannot give, so the 0 and 3 below must have come from
  // the control.
  DWORD from = 9, to = 9;
  SendMessageA(unit_window(edit), EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u);
  EXPECT_FALSE(checked(box));
  // The box is set by a message to the control itself, so checked has to read the control and not
  // a remembered state.
  SendMessageA(unit_window(box), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(checked(box));
  set_disabled(button, true);
  EXPECT_FALSE(IsWindowEnabled(unit_window(button)));
  set_disabled(button, false);
  EXPECT_TRUE(IsWindowEnabled(unit_window(button)));
  unit_set_focus(edit);
  EXPECT_EQ(GetFocus(), unit_window(edit));
}

TEST_F(WindowUnits, EveryControlHasTheDefaultGuiFont) {
  for (Unit u : {label, box, edit, button})
    EXPECT_EQ((HGDIOBJ)SendMessageA(unit_window(u), WM_GETFONT, 0, 0),
              GetStockObject(DEFAULT_GUI_FONT))
        << u;
}

TEST_F(WindowUnits, LinkLabelShowsTheHandCursor) {
  HWND h = unit_window(label);
  // The low word says that the pointer is over the client area, the high word which mouse message
  // caused the question.
  SendMessageA(h, WM_SETCURSOR, (WPARAM)h, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

TEST_F(WindowUnits, EnterClicksTheDefaultButtonOnlyWhileItIsEnabled) {
  default_clicks = 0;
  MSG enter = {};
  // The key goes to the edit box, not to the button: Enter has to reach the default button from
  // another control.
  enter.hwnd = unit_window(edit);
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  EXPECT_TRUE(pre_translate(enter));
  EXPECT_EQ(default_clicks, 1);
  set_disabled(button, true);
  // With the button disabled the message is not taken, so it is left for ordinary handling, and
  // the click count stays at 1.
  EXPECT_FALSE(pre_translate(enter));
  EXPECT_EQ(default_clicks, 1);
}

TEST_F(WindowUnits, UnitsWithoutAWindowReadEmpty) {
  // zip is in the layout but has no window, while 99 and -1 name no unit. The setters must do
  // nothing for them and the getters give empty results.
  for (Unit u : {(Unit)zip, (Unit)99, (Unit)-1}) {
    set_caption(u, "x");
    set_disabled(u, true);
    unit_refresh(u);
    EXPECT_STREQ(caption(u).c_str(), "") << u;
    EXPECT_FALSE(checked(u)) << u;
  }
}

// The ZIP unit's unpacking tells the unit's own handler; a missing archive
// gives one progress of 0.
TEST_F(WindowUnits, ProgressReachesTheBoundHandler) {
  ScratchFolder folder;
  std::string missing = folder / "missing.zip";
  progress_seen = -1;
  EXPECT_EQ(zip_extract(zip, missing.c_str(), folder.path().c_str()), -1);
  EXPECT_EQ(progress_seen, 0);
  // Set back to -1, so that a call to the handler for the wrong unit would show.
  progress_seen = -1;
  for (Unit u : {(Unit)label, (Unit)99}) {  // nothing bound, no such unit
    EXPECT_EQ(zip_extract(u, missing.c_str(), folder.path().c_str()), -1) << u;
    EXPECT_EQ(progress_seen, -1) << u;
  }
}

TEST_F(WindowUnits, LabelReleaseGivesUnsignedPositionAndKeyFlags) {
  struct {
    BYTE keys[3];  // Ctrl, Shift, Alt down
    LPARAM at;
    Released want;
  } cases[] = {
      {{0, 0, 0}, MAKELPARAM(5, 6), {5, 6, 0}},
      {{1, 0, 0}, MAKELPARAM(5, 6), {5, 6, key_ctrl}},
      {{0, 1, 0}, MAKELPARAM(5, 6), {5, 6, key_shift}},
      {{0, 0, 1}, MAKELPARAM(5, 6), {5, 6, key_alt}},
      {{1, 1, 1}, MAKELPARAM(5, 6), {5, 6, key_ctrl | key_shift | key_alt}},
      {{0, 0, 0}, (LPARAM)0xFFFF8000, {0x8000, 0xFFFF, 0}},
  };
  for (auto& c : cases) {
    BYTE state[256] = {};
    // The high bit of a key's byte marks it as held down.
    state[VK_CONTROL] = c.keys[0] ? 0x80 : 0;
    state[VK_SHIFT] = c.keys[1] ? 0x80 : 0;
    state[VK_MENU] = c.keys[2] ? 0x80 : 0;
    SetKeyboardState(state);
    // The message is sent, not posted, so the handler has filled released when the call returns.
    SendMessageA(unit_window(label), WM_LBUTTONUP, 0, c.at);
    EXPECT_EQ(released.x, c.want.x);
    EXPECT_EQ(released.y, c.want.y);
    EXPECT_EQ(released.keys, c.want.keys);
  }
  // The key state belongs to the thread, so keys left down would be seen by later tests.
  BYTE none[256] = {};
  SetKeyboardState(none);
}

TEST_F(WindowUnits, HeldWindowRefusesClosesUntilEveryHoldIsLetGo) {
  // Holds are counted: after two of them, letting go once must still keep the window open.
  window_hold_close(true);
  window_hold_close(true);
  // The three usual ways to close are tried: the close message, the system menu command and the
  // program's own call. The pause then gives anything they queued the chance to act.
  SendMessageA(platform.main_hwnd, WM_CLOSE, 0, 0);
  SendMessageA(platform.main_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  window_close();
  delay_with_events(50);
  ASSERT_TRUE(platform.main_hwnd);
  window_hold_close(false);
  delay_with_events(50);
  ASSERT_TRUE(platform.main_hwnd);
  window_hold_close(false);
  EXPECT_TRUE(pump_until([] { return !platform.main_hwnd; }));
  // The quit message that came inside the pause is left for the loop.
  MSG m;
  // The message is only looked at and stays in the queue, from where TearDown removes it.
  EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

DWORD WINAPI post_from_thread(void*) {
  post_caption(label, "安装量：305");
  return 0;
}

// A caption of a size of its own, so that its bytes can be found on the heap.
const size_t long_caption = 12351;
DWORD WINAPI post_long_from_thread(void*) {
  post_caption(label, Text(std::string(long_caption, '8').c_str()));
  return 0;
}

// This thread dispatches nothing while it waits. A caption that the other thread sent and waited
// for would therefore never finish; it has to be posted.
void run_thread(LPTHREAD_START_ROUTINE f) {
  HANDLE t = CreateThread(nullptr, 0, f, nullptr, 0, nullptr);
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
}

// The C runtime's blocks in use that hold a text of n bytes.
int text_blocks(size_t n) {
  int count = 0;
  // A zeroed record makes _heapwalk start at the first block; each call then moves on to the next.
  // The size compared is n + 1 because of the terminating NUL, 12352 for the long caption.
  _HEAPINFO block = {};
  while (_heapwalk(&block) == _HEAPOK)
    if (block._useflag == _USEDENTRY && block._size == n + 1) count++;
  return count;
}

TEST_F(WindowUnits, CaptionFromAnotherThreadIsSetOnThisOne) {
  run_thread(post_from_thread);
  // The posted caption is still in the queue here, so the label shows its old text until
  // pump_until dispatches messages.
  EXPECT_STREQ(caption(label).c_str(), "标签");
  EXPECT_TRUE(pump_until([] { return caption(label) == "安装量：305"; }));
}

// Dropped, its text released: a caption queued behind the close request, and
// one posted once the window has gone.
TEST_F(WindowUnits, CaptionAfterTheWindowIsGoneIsDropped) {
  // In the first round the caption is posted after the close request but before the loop runs. In
  // the second the loop has already ended and the window is gone when it is posted.
  for (bool queued : {true, false}) {
    SCOPED_TRACE(queued ? "queued behind the close" : "posted after the window");
    // The first round destroyed the window, so the second has to load it again.
    if (!platform.main_hwnd) rt_load_start_window(layout);
    // The handle is taken now, because the unit's window will be gone when it is checked.
    HWND label_window = unit_window(label);
    int before = text_blocks(long_caption);
    window_close();
    if (queued) run_thread(post_long_from_thread);
    rt_message_loop();
    if (!queued) run_thread(post_long_from_thread);
    delay_with_events(20);
    EXPECT_FALSE(IsWindow(label_window));
    // The same count as before the post means that the text of the dropped caption was released.
    EXPECT_EQ(text_blocks(long_caption), before);
  }
}

}  // namespace
