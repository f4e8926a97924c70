"""The road of one installation, on drives mapped into the build's prefix:
from a click on the install button to the files, the uninstall entry, the
desktop links, the run prompt and the installer's end, and each way it stops
short."""
import re
import shutil

import pytest

from conftest import BUILD, wait_until
from installed import (USER, Drives, desktop, desktop_links, links, processes, record_folder,
                       registry_key)
from units import BROWSE, FOLDER, IDNO, IDOK, IDYES, INSTALL, LICENCE_BOX, TITLE

DEFAULT = "D:\\VeltraneSorvik版"
MEMBERS = BUILD / "payload" / "members"
WEB = re.search(r"^PRODUCT_WEB_ADDRESS:\w+=(.*)$", (BUILD / "CMakeCache.txt").read_text(),
                re.M).group(1)


@pytest.fixture
def drives(wine_env):
    mapped = Drives(wine_env)
    mapped.down()
    try:
        yield mapped
    finally:
        mapped.down()


@pytest.fixture
def standin(driver, wine_env):
    """The installed Veltrane.exe that a Yes to the run prompt starts: closed
    at the end of the test, and waited for until its process has gone."""
    yield "Veltrane.exe"
    if "Veltrane.exe" in processes(wine_env):
        assert driver.find("Veltrane.exe")
        driver.system_close("Veltrane.exe")
    wait_until(lambda: "Veltrane.exe" not in processes(wine_env), timeout=30,
               what="Veltrane.exe to end")


def next_box(driver, before=None):
    """The message box that is open once the one whose text was before has gone."""
    return wait_until(lambda: (lambda b: b and b["text"] != before and b)(driver.box()),
                      timeout=30, what=f"a message box after {before!r}")


def watch(driver, action="none"):
    """Clicks the install button and reads its caption until a message box
    opens, doing the action after each read of a busy caption: the captions
    seen, and how many actions were done and whether the window was there."""
    lines = driver.run("watch", TITLE, INSTALL, action, 30000)
    assert lines[-1]["kind"] == "watched", lines
    return [line["text"] for line in lines[:-1]], lines[-1]


def tick_licence(driver):
    driver.click(LICENCE_BOX)
    wait_until(lambda: driver.control(LICENCE_BOX)["checked"] == 1, what="the licence box ticked")


def expect_idle(driver, folder):
    controls = driver.controls()
    for unit in (FOLDER, BROWSE, INSTALL, LICENCE_BOX):
        assert controls[unit]["enabled"] == 1, unit
    assert controls[INSTALL]["text"] == "秒秒安装"
    assert controls[FOLDER]["text"] == folder


def expect_box(box, text, caption="信息：", icon="none", buttons=(IDOK,)):
    assert (box["text"], box["caption"], box["icon"]) == (text, caption, icon)
    assert sorted(box["buttons"]) == sorted(buttons)


def expect_installed(wine_env, folder, windows_folder):
    """The five files in the folder, the seven values of the uninstall entry and
    the two desktop links, for the folder as it was typed."""
    names = sorted(p.name for p in MEMBERS.iterdir())
    assert sorted(p.name for p in folder.iterdir()) == names
    for name in names:
        assert (folder / name).read_bytes() == (MEMBERS / name).read_bytes(), name
    entry = registry_key(wine_env)
    expected = {
        "softURL": windows_folder,
        "DisplayIcon": windows_folder + "\\Veltrane.exe",
        "DisplayName": "VeltraneSorvik版3.0",
        "DisplayVersion": "3.0",
        "Publisher": "Veltrane官网（" + WEB + "）",
        "UninstallString": '"' + windows_folder + '\\卸载.exe"',
        "URLInfoAbout": WEB,
    }
    assert entry == {name: (1, text.encode("gbk") + b"\0") for name, text in expected.items()}
    assert desktop_links(wine_env) == ["Tessaline.lnk", "VeltraneSorvik版.lnk"]
    shortcuts = (("VeltraneSorvik版", "Veltrane.exe", "Veltrane，Sorvik云写作"),
                 ("Tessaline", "Tessaline.exe", "Tessaline"))
    read = links(wine_env, *(f"C:\\users\\{USER}\\Desktop\\{name}.lnk" for name, _, _ in shortcuts))
    for (name, program, description), got in zip(shortcuts, read):
        # The shell joins the two backslashes of a folder that ends in one.
        target = windows_folder.rstrip("\\") + "\\" + program
        assert (got["target"], got["description"], got["folder"], got["arguments"]) == \
            (target, description, windows_folder, ""), name
        # SW_SHOW as saved; loading turns it into SW_SHOWNORMAL.
        assert (desktop(wine_env) / f"{name}.lnk").read_bytes()[0x3C:0x40] == b"\x05\0\0\0", name


def finish(driver, installer, answer=IDNO, busy_enabled=(0, 0, 0)):
    """From the success box to the installer's end: answers the run prompt."""
    success = next_box(driver)
    expect_box(success, "安装成功！")
    busy = driver.controls()
    assert busy[INSTALL]["text"] == "100%"
    assert tuple(busy[u]["enabled"] for u in (FOLDER, BROWSE, INSTALL)) == busy_enabled
    driver.press(IDOK)
    prompt = next_box(driver, "安装成功！")
    expect_box(prompt, "是否运行‘VeltraneSorvik版’？", icon="question", buttons=(IDYES, IDNO))
    idle = driver.controls()
    assert idle[INSTALL]["text"] == "秒秒安装"
    assert [idle[u]["enabled"] for u in (FOLDER, BROWSE, INSTALL)] == [1, 1, 1]
    driver.press(answer)
    assert driver.gone()
    assert installer.exit_code() == 0


@pytest.mark.parametrize("answer", [IDYES, IDNO])
def test_complete_installation(drives, start, driver, wine_env, standin, answer):
    d = drives.folder("d")
    # Started from another folder, as from a download folder.
    installer = start(cwd=d)
    assert driver.find(), "the installer's window did not open"
    tick_licence(driver)
    captions, _ = watch(driver)
    # The caption can be read only while the run takes messages: in the
    # pauses before and after the unpacking and in the success box.
    assert captions[-2:] == ["安装中…", "100%"], captions
    finish(driver, installer, answer)
    expect_installed(wine_env, d / "VeltraneSorvik版", DEFAULT)
    # No probe file is left in the root.
    assert [p.name for p in d.iterdir()] == ["VeltraneSorvik版"]
    started = "Veltrane.exe" in processes(wine_env)
    assert started == (answer == IDYES)
    if answer == IDYES:
        assert driver.find(standin)
        # It runs in the installer's own folder, not in the install folder.
        shown = [c["text"] for c in driver.controls(standin).values()]
        assert shown == ["Z:" + str(BUILD).replace("/", "\\")]


def test_folder_ending_in_a_backslash(drives, installer, driver, wine_env):
    d = drives.folder("d")
    driver.set_text(FOLDER, DEFAULT + "\\")
    tick_licence(driver)
    watch(driver)
    finish(driver, installer)
    # The values and the working folders keep what was typed; the program and
    # uninstaller paths have two backslashes before the file name.
    expect_installed(wine_env, d / "VeltraneSorvik版", DEFAULT + "\\")


def test_missing_drive_stops_before_anything_changes(drives, installer, driver, wine_env):
    assert not drives.mapped("d")
    tick_licence(driver)
    before = driver.controls()
    driver.click(INSTALL)
    box = next_box(driver)
    expect_box(box, "磁盘<D:\\>不存在", caption="磁盘不存在", icon="exclamation")
    assert driver.controls() == before
    driver.press(IDOK)
    wait_until(lambda: driver.box(ms=0) is None, what="the disk box to close")
    assert driver.controls() == before
    # Still usable: with the drive there the same click installs.
    d = drives.folder("d")
    watch(driver)
    finish(driver, installer)
    expect_installed(wine_env, d / "VeltraneSorvik版", DEFAULT)


def test_unticked_licence_only_reminds(drives, installer, driver, wine_env):
    d = drives.folder("d")
    before = driver.controls()
    driver.click(INSTALL)
    expect_box(next_box(driver), "您还没有阅读过许可协议")
    assert driver.controls() == before
    driver.press(IDOK)
    wait_until(lambda: driver.box(ms=0) is None, what="the reminder to close")
    assert driver.controls() == before
    assert list(d.iterdir()) == []
    assert registry_key(wine_env) is None


# tmpfs size: the button's caption while the failure is shown. The archive
# takes six pages of the disk and the first program four more: the archive
# write fails on the smaller disk, the unpacking on the larger.
SMALL_DRIVES = {"12k": "安装中…", "32k": "100%"}


@pytest.mark.parametrize("size", SMALL_DRIVES)
def test_drive_too_small_fails_the_installation(drives, installer, driver, wine_env, size):
    e = drives.disk("e", size)
    folder = "E:\\VeltraneSorvik版"
    driver.set_text(FOLDER, folder)
    tick_licence(driver)
    watch(driver)
    expect_box(next_box(driver), "安装失败，可能被电脑安全软件拦截，您可以重新打开试试。")
    busy = driver.controls()
    assert busy[INSTALL]["text"] == SMALL_DRIVES[size]
    assert [busy[u]["enabled"] for u in (FOLDER, BROWSE, INSTALL)] == [0, 0, 0]
    driver.press(IDOK)
    wait_until(lambda: driver.box(ms=0) is None, what="the failure box to close")
    expect_idle(driver, folder)
    # The entry is written before any file, and nothing is undone.
    assert registry_key(wine_env)["softURL"] == (1, folder.encode("gbk") + b"\0")
    left = e / "VeltraneSorvik版"
    if size == "12k":
        assert [p.name for p in left.iterdir()] in ([], ["Veltrane.zip"])
    else:
        archive = (BUILD / "payload" / "Veltrane.zip").read_bytes()
        assert (left / "Veltrane.zip").read_bytes() == archive
        assert {p.name for p in left.iterdir()} <= {"Veltrane.zip", "Veltrane.exe"}
    assert desktop_links(wine_env) == []


def install_into(start, driver, folder):
    """A complete installation into the folder, answered No at the end."""
    installer = start()
    assert driver.find()
    driver.set_text(FOLDER, folder)
    tick_licence(driver)
    watch(driver)
    finish(driver, installer)


def test_earlier_installation_is_installed_again(drives, start, driver, wine_env):
    d = drives.folder("d")
    folder = "D:\\Sorvik装"
    install_into(start, driver, folder)
    installed = d / "Sorvik装"
    (installed / "Veltrane.exe").write_bytes(b"damaged")
    (installed / "Veltrane.zip").write_bytes(b"left over")
    (installed / "mine.txt").write_bytes(b"the user's")
    second = start()
    assert driver.find()
    # The next start offers the folder of the earlier installation.
    assert driver.control(FOLDER)["text"] == folder
    tick_licence(driver)
    watch(driver)
    finish(driver, second)
    assert (installed / "mine.txt").read_bytes() == b"the user's"
    (installed / "mine.txt").unlink()
    expect_installed(wine_env, installed, folder)


def files_below(folder):
    """Every file below the folder with its bytes, and every folder."""
    return {p.relative_to(folder): p.is_dir() or p.read_bytes() for p in folder.rglob("*")}


# An existing folder that the uninstall entry does not record as the folder
# of an earlier installation: typed, and recorded or not.
NOT_OURS = {
    "the user's own": ("D:\\VeltraneSorvik版", None, "VeltraneSorvik版"),
    "a drive root": ("D:\\", "D:\\", "."),
    "the installer's folder": (".", ".", "setup"),
}


@pytest.mark.parametrize("case", NOT_OURS)
def test_existing_folder_not_ours_is_left_as_it_was(drives, start, driver, wine_env, case):
    typed, recorded, where = NOT_OURS[case]
    d = drives.folder("d")
    (d / "setup").mkdir()
    shutil.copy(BUILD / "VeltraneSetup.exe", d / "setup")
    folder = d / where
    folder.mkdir(exist_ok=True)
    for name in ["Veltrane.zip", *(p.name for p in MEMBERS.iterdir())]:
        (folder / name).write_bytes(b"the user's " + name.encode("gbk"))
    if recorded:
        record_folder(wine_env, "REG_SZ", recorded)
    entry = registry_key(wine_env)
    files = files_below(d)
    program = start(d / "setup" / "VeltraneSetup.exe")
    assert driver.find()
    driver.set_text(FOLDER, typed)
    tick_licence(driver)
    watch(driver)
    expect_box(next_box(driver), "创建软件目录失败")
    driver.press(IDOK)
    wait_until(lambda: driver.box(ms=0) is None, what="the failure box to close")
    expect_idle(driver, typed)
    assert registry_key(wine_env) == entry
    assert files_below(d) == files
    assert desktop_links(wine_env) == []
    assert program.process.poll() is None


FOLDER_FAILURES = {
    "missing parent": "D:\\无此目录\\VeltraneSorvik版",
    "a file of that name": "D:\\VeltraneSorvik版",
    "refused access": "F:\\VeltraneSorvik版",
}


@pytest.mark.parametrize("case", FOLDER_FAILURES)
def test_folder_that_cannot_be_made(drives, installer, driver, wine_env, case):
    d = drives.folder("d")
    (d / "VeltraneSorvik版").write_bytes(b"a file")
    # The probe passes on a write-protected drive whose root has a TEMP.TMP.
    f = drives.read_only("f", ["TEMP.TMP"])
    folder = FOLDER_FAILURES[case]
    driver.set_text(FOLDER, folder)
    tick_licence(driver)
    watch(driver)
    expect_box(next_box(driver), "创建软件目录失败")
    busy = driver.controls()
    assert busy[INSTALL]["text"] == "安装中…"
    assert [busy[u]["enabled"] for u in (FOLDER, BROWSE, INSTALL)] == [0, 0, 0]
    driver.press(IDOK)
    wait_until(lambda: driver.box(ms=0) is None, what="the failure box to close")
    expect_idle(driver, folder)
    assert registry_key(wine_env) is None
    assert sorted(p.name for p in d.iterdir()) == ["VeltraneSorvik版"]
    assert (d / "VeltraneSorvik版").read_bytes() == b"a file"
    assert sorted(p.name for p in f.iterdir()) == ["TEMP.TMP"]


@pytest.mark.parametrize("close", ["closebox", "esc"])
@pytest.mark.parametrize("road", ["installed", "failed"])
def test_window_refuses_to_close_during_a_run(drives, installer, driver, wine_env, close, road):
    d = drives.folder("d")
    if road == "failed":
        drives.disk("e", "32k")  # the unpacking fails, see SMALL_DRIVES
        driver.set_text(FOLDER, "E:\\VeltraneSorvik版")
    tick_licence(driver)
    # Each close follows a read of the busy caption, which the window answers
    # only inside the pauses and the message boxes.
    captions, watched = watch(driver, close)
    assert captions[0] == "安装中…", captions
    assert watched["actions"] > 0
    assert watched["window"] == 1
    if road == "installed":
        finish(driver, installer)
        expect_installed(wine_env, d / "VeltraneSorvik版", DEFAULT)
    else:
        # The closes were dropped, not kept for the end of the run.
        expect_box(next_box(driver), "安装失败，可能被电脑安全软件拦截，您可以重新打开试试。")
        driver.press(IDOK)
        wait_until(lambda: driver.box(ms=0) is None, what="the failure box to close")
        expect_idle(driver, "E:\\VeltraneSorvik版")
        assert driver.find(ms=0)


def test_click_on_install_during_a_run_does_nothing(drives, installer, driver, wine_env):
    d = drives.folder("d")
    tick_licence(driver)
    # Ticked off and on again inside a pause, the licence box enables the
    # install button, which is then clicked.
    captions, watched = watch(driver, f"clicks={LICENCE_BOX},{LICENCE_BOX},{INSTALL}")
    assert captions[-2:] == ["安装中…", "100%"], captions
    assert watched["actions"] > 0
    # One run alone: one success box, one run prompt, then the end.
    finish(driver, installer, busy_enabled=(0, 0, 1))
    expect_installed(wine_env, d / "VeltraneSorvik版", DEFAULT)
