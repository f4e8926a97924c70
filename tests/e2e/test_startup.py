"""The installer's first moments: the install counter fetched beside a window
that works at once, the refusal while a program of the product runs, and the
folder of an earlier installation in the edit box."""
import os
import pathlib
import shutil
import subprocess

import pytest

import counter
from conftest import BUILD, UNINSTALL_KEY, wait_until
from installed import record_folder
from units import BROWSE, COUNTER, FOLDER, IDCANCEL, IDOK, INSTALL, LICENCE_BOX, TITLE
FETCHING = "获取中…"
DEFAULT_FOLDER = "D:\\VeltraneSorvik版"


def label(driver):
    return driver.control(COUNTER)["text"]


def open_window(start, driver):
    """The installer, waited for until its window is on the screen."""
    program = start()
    wait_until(lambda: driver.find() and driver.window()["visible"], timeout=30,
               what="the window to be shown")
    return program


def close_and_wait(program, driver):
    driver.close_box()
    assert driver.gone()
    # Far below the minutes that a request the page never answers could take.
    assert program.exit_code(timeout=20) == 0


def headers(request):
    line, *rest = request.decode("latin-1").split("\r\n")
    return line, dict(h.split(": ", 1) for h in rest if h)


def check_one_request(new_requests):
    assert len(new_requests) == 1, new_requests
    line, fields = headers(new_requests[0])
    assert line == "GET /vrnt/tongji/index.asp HTTP/1.0"
    assert fields["User-Agent"] == "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"
    assert fields["Accept"] == "*/*"


@pytest.mark.parametrize("mode, body, caption", [
    (200, b"305", "安装量：305"),
    (200, b"", "获取失败。"),
    (404, b"<h1>gone</h1>", "安装量：<h1>gone</h1>"),
    (200, b"12\x0034", "安装量：12"),
    (200, b"\x0034", "获取失败。"),
    (200, b"305\r\n", "安装量：305\r\n"),
    ("cut", b"12345", "安装量：12345"),  # the connection ends 100 bytes early
], ids=["digits", "empty", "404-page", "nul-inside", "nul-first", "line-break", "cut-off"])
def test_counter_label_shows_what_the_page_gave(start, driver, mode, body, caption):
    counter.answer(mode, body)
    before = len(counter.requests())
    program = open_window(start, driver)
    wait_until(lambda: label(driver) == caption, what=f"the caption {caption!r}")
    close_and_wait(program, driver)
    check_one_request(counter.requests()[before:])


def test_every_start_asks_the_page_again(start, driver):
    before = len(counter.requests())
    for count in ("305", "306"):
        counter.answer(200, count)
        program = open_window(start, driver)
        wait_until(lambda: label(driver) == "安装量：" + count, what=f"the count {count}")
        close_and_wait(program, driver)
    assert len(counter.requests()[before:]) == 2


def test_window_works_while_the_page_holds_back(start, driver):
    before = len(counter.requests())
    program = open_window(start, driver)
    assert len(counter.wait_for_requests(before + 1)) == before + 1
    assert label(driver) == FETCHING
    for ticked in (1, 0):
        driver.click(LICENCE_BOX)
        wait_until(lambda: (driver.control(LICENCE_BOX)["checked"],
                            driver.control(INSTALL)["enabled"]) == (ticked, ticked),
                   what=f"the licence box at {ticked} and the install button with it")
    driver.click(BROWSE)
    picker = driver.box()
    assert picker and picker["tree"], picker
    driver.press(IDCANCEL)
    wait_until(lambda: driver.window()["enabled"], what="the window back from the picker")
    assert driver.control(FOLDER)["text"] == DEFAULT_FOLDER
    assert label(driver) == FETCHING
    close_and_wait(program, driver)


SEM_FAILCRITICALERRORS, SEM_NOGPFAULTERRORBOX, SEM_NOOPENFILEERRORBOX = 0x0001, 0x0002, 0x8000


@pytest.mark.parametrize("in_force", [0, SEM_NOGPFAULTERRORBOX])
def test_start_adds_the_error_mode_without_system_boxes(driver, in_force):
    exe = "Z:" + str(BUILD / "VeltraneSetup.exe").replace("/", "\\")
    mode = driver.run("errormode", exe, TITLE, in_force)[0]["mode"]
    assert mode == in_force | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX
    assert driver.gone()


# The refusal while a program of the product runs.

DRIVE_C = BUILD / "wineprefix" / "drive_c"


def files_of(root):
    """Every file and folder below root, with its size and time of change."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            try:
                s = os.lstat(path)
            except FileNotFoundError:
                continue
            found[path] = (s.st_size, s.st_mtime_ns)
    return found


@pytest.fixture
def run_standin(start, driver, wine_env):
    """run_standin(name, program=the stand-in, title=name) starts a copy of the
    program under that file name, in a folder of its own on drive C:, and
    waits for its window of that title; the start fixture kills it after the
    test."""
    standins = pathlib.Path(wine_env["WINEPREFIX"]) / "drive_c" / "veltrane-standins"
    count = 0

    def run(name, program=BUILD / "standin.exe", title=None):
        nonlocal count
        title = title or name
        folder = standins / str(count)
        count += 1
        folder.mkdir(parents=True)
        shutil.copy(program, folder / name)
        start(folder / name, cwd=folder, title=title)
        assert driver.find(title), f"{name} did not start"

    shutil.rmtree(standins, ignore_errors=True)
    yield run
    shutil.rmtree(standins, ignore_errors=True)


def registry_has_key(wine_env):
    done = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], env=wine_env,
                          capture_output=True, timeout=60)
    return done.returncode == 0


def refusal_box(driver):
    box = driver.box()
    assert box, "no message box"
    assert (box["caption"], box["text"]) == ("信息：", "请关闭Veltrane、再进行安装。")
    assert (box["icon"], list(box["buttons"])) == ("none", [IDOK])
    # The box comes before the window is ever shown.
    assert driver.window()["visible"] == 0
    return box


@pytest.mark.parametrize("names", [
    ["Veltrane.exe"],
    ["VELTRANE.EXE"],
    ["Tessaline.exe"],
    ["tessaline.EXE"],
    ["Veltrane.exe", "Tessaline.exe"],
], ids=["writer", "writer-upper", "second", "second-mixed", "both"])
def test_running_program_stops_the_installer(run_standin, start, driver, wine_env, names):
    for name in names:
        run_standin(name)
    files = files_of(DRIVE_C)
    before = len(counter.requests())
    program = start()
    refusal_box(driver)
    # The counter's request went out first and is still unanswered.
    assert len(counter.wait_for_requests(before + 1)) == before + 1
    driver.press(IDOK)
    # One box only, even with both programs running: the installer ends
    # without waiting for anything more.
    assert program.exit_code(timeout=20) == 0
    assert driver.gone()
    assert files_of(DRIVE_C) == files
    assert not registry_has_key(wine_env)


def test_caption_arrives_while_the_refusal_is_open(run_standin, start, driver):
    run_standin("Veltrane.exe")
    counter.answer(200, b"305")
    program = start()
    refusal_box(driver)
    # The box dispatches the window's messages, the caption among them.
    wait_until(lambda: label(driver) == "安装量：305", what="the caption behind the box")
    driver.press(IDOK)
    assert program.exit_code(timeout=20) == 0


# The folder of an earlier installation.

@pytest.mark.parametrize("kind, data, shown", [
    ("REG_SZ", "E:\\软件\\VeltraneSorvik版\\", "E:\\软件\\VeltraneSorvik版\\"),
    ("REG_SZ", "   ", "   "),
    ("REG_EXPAND_SZ", "%SystemRoot%\\VeltraneSorvik版", "C:\\windows\\VeltraneSorvik版"),
    ("REG_DWORD", "5", DEFAULT_FOLDER),
    ("REG_SZ", "", DEFAULT_FOLDER),
    (None, None, DEFAULT_FOLDER),
], ids=["trailing-backslash", "spaces", "expand", "dword", "empty", "missing"])
def test_folder_of_an_earlier_installation_is_offered(start, driver, wine_env, kind, data, shown):
    record_folder(wine_env, kind, data)
    program = open_window(start, driver)
    assert driver.control(FOLDER)["text"] == shown
    close_and_wait(program, driver)
