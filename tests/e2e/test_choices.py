"""The licence box and the folder choice as the user meets them: ticking and
unticking with the mouse and the space bar, and the shell's folder picker,
cancelled or confirmed on a folder chosen in its tree."""
import pathlib
import subprocess

import pytest

from conftest import BUILD, Driver, wait_until
from units import BROWSE, FOLDER, IDCANCEL, IDOK, INSTALL, LICENCE_BOX, TITLE


def state(driver):
    """What the two choices leave in the window."""
    c = driver.controls()
    return {"checked": c[LICENCE_BOX]["checked"], "install enabled": c[INSTALL]["enabled"]}


@pytest.fixture
def ready(installer, driver):
    wait_until(lambda: driver.focus() == INSTALL, what="the first focus")
    return installer


@pytest.mark.parametrize("toggle", ["click", "space"])
def test_licence_box_enables_the_install_button_while_ticked(ready, driver, toggle):
    if toggle == "space":
        driver.key("shift-tab")  # from 按钮_安装 back to the box
        wait_until(lambda: driver.focus() == LICENCE_BOX, what="the focus on the box")
    assert state(driver) == {"checked": 0, "install enabled": 1}
    # The first tick leaves the button as the layout made it: enabled.
    for expected in ({"checked": 1, "install enabled": 1}, {"checked": 0, "install enabled": 0},
                     {"checked": 1, "install enabled": 1}):
        if toggle == "click":
            driver.mouse(LICENCE_BOX, 6, 11)
        else:
            driver.key("space")
        wait_until(lambda: state(driver) == expected, what=f"{expected} after a {toggle}")


def test_install_before_the_box_was_ever_clicked_only_reminds(ready, driver):
    driver.mouse(INSTALL, 78, 23)
    box = driver.box()
    assert box, "no box"
    assert (box["caption"], box["text"], box["icon"]) == ("信息：", "您还没有阅读过许可协议", "none")
    assert list(box["buttons"]) == [IDOK]
    driver.press(IDOK)
    # The box is gone and the window takes clicks again: a second box of the
    # install procedure would keep it disabled, and the tick would not come.
    driver.mouse(LICENCE_BOX, 6, 11)
    wait_until(lambda: state(driver) == {"checked": 1, "install enabled": 1},
               what="the tick after the reminder")
    assert driver.box(ms=0) is None
    assert driver.control(INSTALL)["text"] == "秒秒安装"


# Wider than the edit box; its last character 乗 is 81 5C in GBK, a second
# byte that looks like a separator.
LONG = "一个很长很长的文件夹名字让路径比编辑框宽得多乗"


@pytest.fixture(scope="module")
def drive_e(wine_env, tmp_path_factory):
    """A folder of its own as drive E:, which the shell lists, with folders to
    choose in it; E: is kept for these tests, and one left by a broken run
    is replaced."""
    root = tmp_path_factory.mktemp("drive_e")
    for name in ("VeltraneSorvik版", LONG):
        (root / name).mkdir()
    link = pathlib.Path(wine_env["WINEPREFIX"]) / "dosdevices" / "e:"
    driver = Driver(wine_env)
    link.unlink(missing_ok=True)
    link.symlink_to(root)
    try:
        driver.run("drive", "E:", root)
        yield root
    finally:
        driver.run("drive", "E:", check=False)
        link.unlink()


def open_picker(driver, way):
    """Opens the folder picker as the user would; gives the focus the window
    had when the picker opened."""
    if way == "click":
        driver.mouse(BROWSE, 50, 12)
        focus = BROWSE
    else:
        focus = {"enter on 按钮_安装": INSTALL, "enter in the edit box": FOLDER}[way]
        for _ in range(2 if focus == FOLDER else 0):
            driver.key("tab")
        wait_until(lambda: driver.focus() == focus, what=f"the focus on {focus}")
        driver.key("enter")
    picker = driver.box()
    assert picker and picker["tree"], picker
    assert picker["statics"] == ["请选择‘VeltraneSorvik版’的安装目录："]
    assert not driver.window()["enabled"]
    return focus


def pick(driver, *path):
    """Selects the item of the picker's tree below items holding the texts of
    path, from the desktop down ("" matches any item; ".." alone is the parent
    of the selected item), then presses OK."""
    driver.run("treepick", *path)
    driver.press(IDOK)


def back_in_the_window(driver):
    wait_until(lambda: driver.box(ms=0) is None, what="the picker to close")
    return wait_until(lambda: (lambda w: w["enabled"] and w["active"] and w)(driver.window()),
                      what="the window enabled and active again")


@pytest.mark.parametrize("way, choice", [
    ("click", "cancel"),
    # The computer node has no path in the file system: as if cancelled.
    ("enter on 按钮_安装", "the computer"),
    ("enter in the edit box", "cancel"),
])
def test_picker_left_without_a_folder_changes_nothing(ready, driver, drive_e, way, choice):
    driver.set_text(FOLDER, "F:\\我的文件夹")
    before = driver.control(FOLDER)
    focus = open_picker(driver, way)
    if choice == "cancel":
        driver.press(IDCANCEL)
    else:
        driver.run("treepick", "", "", "(E:)")
        pick(driver, "..")  # the node above the drive
    back_in_the_window(driver)
    wait_until(lambda: driver.focus() == focus, what=f"the focus back on {focus}")
    after = driver.control(FOLDER)
    assert (after["text"], after["selection"]) == ("F:\\我的文件夹", before["selection"])


@pytest.mark.parametrize("way, folder, shown", [
    ("click", [], "E:\\VeltraneSorvik版\\"),
    ("enter on 按钮_安装", [LONG], f"E:\\{LONG}\\VeltraneSorvik版\\"),
    ("enter in the edit box", ["VeltraneSorvik版"], "E:\\VeltraneSorvik版\\VeltraneSorvik版\\"),
])
def test_picked_folder_fills_the_edit_box_selected_and_focused(ready, driver, drive_e, way, folder,
                                                               shown):
    open_picker(driver, way)
    pick(driver, "", "", "(E:)", *folder)
    back_in_the_window(driver)
    edit = wait_until(lambda: (lambda c: c["text"] == shown and c)(driver.control(FOLDER)),
                      what=f"{shown} in the edit box")
    wait_until(lambda: driver.focus() == FOLDER, what="the focus in the edit box")
    # The edit box counts characters, not bytes: the whole text is selected.
    assert edit["selection"] == f"0,{len(shown)}"
    # The end of the path is in view, its start only where it fits.
    view = driver.run("editview", TITLE, FOLDER)[0]
    assert 0 <= view["last"] < view["width"], view
    assert (view["first"] < 0) == (folder == [LONG]), view
    if not folder:
        # The window as the user sees it after a pick, kept with the build.
        subprocess.run(["import", "-window", "root", str(BUILD / "screenshot-folder.png")],
                       check=True, timeout=60)
