"""The window units under a small program of their own (window_app.exe),
whose handlers write each event to events.txt: dispatch, keyboard, closing,
message boxes, the folder picker and a start that cannot create its window."""
import pathlib
import shutil

import pytest

from conftest import BUILD, wait_until
from units import IDCANCEL, IDNO, IDOK, IDYES

TITLE = "window_app"
# As in window_app.cpp.
COUNTER, TICK, FOLDER, BROWSE, HOLD, PLAIN = 1, 3, 4, 5, 6, 7
EVENTS = BUILD / "events.txt"


def events():
    return EVENTS.read_text(encoding="gbk").splitlines() if EVENTS.exists() else []


def wait_for_event(line):
    wait_until(lambda: line in events(), what=f"the event {line!r}")


@pytest.fixture
def run_app(start, tmp_path):
    """Starts window_app in a folder of its own; its events land in the
    executable's folder, which it makes its current folder."""

    def run(*args):
        EVENTS.unlink(missing_ok=True)
        return start("window_app.exe", *args, cwd=tmp_path, title=TITLE)

    yield run
    EVENTS.unlink(missing_ok=True)


@pytest.fixture
def app(run_app, driver):
    program = run_app()
    assert driver.find(TITLE)
    wait_until(lambda: driver.focus(TITLE) == PLAIN, what="the first focus")
    return program


def test_start_makes_the_executables_folder_current(app, tmp_path):
    wait_for_event("created end")
    assert events()[:2] == ["created", "created end"]
    assert not (tmp_path / "events.txt").exists()


def test_folder_named_with_a_euro_sign_is_made_current(start, driver, tmp_path):
    """The euro sign is the single byte 0x80 in code page 936: the backslash
    after it ends the folder's name."""
    folder = tmp_path / "€"
    folder.mkdir()
    shutil.copy(BUILD / "window_app.exe", folder)
    start(folder / "window_app.exe", cwd=tmp_path, title=TITLE)
    events = folder / "events.txt"
    wait_until(lambda: events.exists() and "created end" in events.read_text(), what="the events")
    assert not (tmp_path / "events.txt").exists()


def test_close_request_of_created_waits_for_the_loop(run_app, driver):
    program = run_app("close-in-created")
    assert program.exit_code() == 0
    assert events() == ["created", "created end", "loop ended"]


def test_caption_handed_over_from_another_thread(app, driver):
    wait_until(lambda: driver.control(COUNTER, TITLE)["text"] == "from the thread")


def test_check_box_is_toggled_before_clicked(app, driver):
    for _ in range(4):
        driver.key("tab", TITLE)
    wait_until(lambda: driver.focus(TITLE) == TICK)
    driver.key("space", TITLE)
    wait_for_event("clicked tick 1")
    driver.mouse(TICK, 5, 10, title=TITLE)
    wait_for_event("clicked tick 0")


def test_release_over_a_label_is_raised_once_per_release(app, driver):
    driver.mouse(COUNTER, 5, 6, title=TITLE)
    wait_for_event("released 5 6 0")
    driver.mouse(COUNTER, 7, 8, clicks=2, title=TITLE)
    wait_until(lambda: events().count("released 7 8 0") == 2, what="two events")


@pytest.mark.parametrize("answer, index", [(IDYES, 5), (IDNO, 6)])
def test_message_boxes_are_task_modal_and_give_the_button_index(app, driver, answer, index):
    driver.key("space", TITLE)  # the focused button
    box = driver.box()
    assert (box["caption"], box["text"], box["icon"]) == ("信息：", "问题", "question")
    assert sorted(box["buttons"]) == [IDYES, IDNO]
    assert driver.window(TITLE)["enabled"] == 0
    driver.press(answer)
    wait_for_event(f"box {index}")
    box = wait_until(lambda: (lambda b: b and b["text"] == "注意" and b)(driver.box()))
    assert (box["caption"], box["icon"]) == ("标题", "exclamation")
    assert sorted(box["buttons"]) == [IDOK]
    driver.press(IDOK)
    wait_for_event("box 0")
    wait_until(lambda: driver.window(TITLE)["enabled"] == 1)


@pytest.mark.parametrize("tabs, focus", [(0, PLAIN), (3, FOLDER)])
def test_enter_clicks_the_default_button_and_the_picker_gives_back_the_window(
        app, driver, tabs, focus):
    for _ in range(tabs):
        driver.key("tab", TITLE)
    wait_until(lambda: driver.focus(TITLE) == focus)
    driver.key("enter", TITLE)
    picker = driver.box()
    assert picker["tree"] and "pick" in picker["statics"]
    assert driver.window(TITLE)["enabled"] == 0
    driver.press(IDCANCEL)
    wait_for_event("browse []")
    window = wait_until(lambda: (lambda w: w["enabled"] and w["active"] and w)(
        driver.window(TITLE)), what="the window enabled and active again")
    wait_until(lambda: driver.focus(TITLE) == focus, what="the focus back")
    assert window["visible"] == 1


def test_picker_gives_the_chosen_folders_path(app, driver, wine_env):
    driver.key("enter", TITLE)
    assert driver.box()["tree"]
    driver.select_tree_root()
    driver.press(IDOK)
    line = wait_until(lambda: [e for e in events() if e.startswith("browse [")])[0]
    path = line[len("browse ["):-1]
    assert path[:3] == "C:\\" and not path.endswith("\\")
    linux = pathlib.Path(wine_env["WINEPREFIX"], "drive_c", *path[3:].split("\\"))
    assert linux.is_dir(), path


def test_held_window_refuses_user_close_and_keeps_a_posted_close(app, driver):
    driver.click(HOLD, TITLE)
    wait_for_event("holding")
    # Keys reach the window inside the handler's pauses, Tab included.
    for _ in range(3):
        driver.key("tab", TITLE)
    wait_until(lambda: driver.focus(TITLE) == TICK)
    driver.key("esc", TITLE)
    driver.key("alt-f4", TITLE)
    driver.close_box(TITLE)
    driver.system_close(TITLE)
    # Input comes in order: the tick ends the hold after every close above.
    driver.key("space", TITLE)
    assert app.exit_code() == 0
    assert events()[-4:] == ["holding", "clicked tick 1", "released hold, title [window_app]",
                             "loop ended"]


@pytest.mark.parametrize("refused", ["window_app", "获取中…", "plain"])
def test_window_that_cannot_be_created_ends_with_the_error_box(run_app, driver, refused):
    program = run_app("refuse", refused)
    box = driver.box()
    assert (box["caption"], box["icon"], sorted(box["buttons"])) == ("错误", "hand", [IDOK])
    assert box["text"] == "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"
    driver.press(IDOK)
    assert program.exit_code() == 255  # -1
    assert events() == []
