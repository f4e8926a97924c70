"""The installer's main window as the user meets it: frame, controls, how
they are painted, the focus walk and the ways to close it."""
import subprocess

import pytest

from conftest import BUILD, REPO, wait_until
from units import (BROWSE, COUNTER, FOLDER, FOLDER_LABEL, IDCANCEL, INSTALL, LICENCE, LICENCE_BOX,
                   NOTES, TITLE)

WS_CAPTION, WS_SYSMENU = 0x00C00000, 0x00080000
WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00040000, 0x00020000, 0x00010000
WS_TABSTOP, WS_EX_WINDOWEDGE, WS_EX_STATICEDGE = 0x00010000, 0x00000100, 0x00020000
BS_TYPE, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_MULTILINE = 0xF, 0x1, 0x3, 0x2000
ES_AUTOHSCROLL = 0x80
# Edit box styles that would convert, mask or lock what is typed, or show
# the selection without the focus.
ES_UPPERCASE, ES_LOWERCASE, ES_PASSWORD, ES_NOHIDESEL, ES_READONLY, ES_NUMBER = \
    0x8, 0x10, 0x20, 0x100, 0x800, 0x2000


def test_window_is_fixed_centred_and_titled(installer, driver):
    w = driver.window()
    assert (w["w"], w["h"]) == (470, 243)
    assert (w["x"], w["y"]) == ((w["screen_w"] - 470) // 2, (w["screen_h"] - 243) // 2)
    assert w["style"] & (WS_CAPTION | WS_SYSMENU) == WS_CAPTION | WS_SYSMENU
    assert w["style"] & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX) == 0
    # The system adds the window edge to every captioned window.
    assert w["exstyle"] & ~WS_EX_WINDOWEDGE == 0
    assert w["title"] == "Veltrane4.0Sorvik版安装文件"
    assert (w["visible"], w["enabled"], w["owner"]) == (1, 1, 0)


SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
               "ole32.dll", "shell32.dll", "user32.dll", "wininet.dll"}


def test_executable_is_a_32_bit_gui_program_of_system_dlls_only():
    exe = BUILD / "VeltraneSetup.exe"
    kind = subprocess.run(["file", "-b", exe], capture_output=True, text=True).stdout
    assert kind.startswith("PE32 executable (GUI) Intel 80386"), kind
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", exe], capture_output=True,
                          text=True).stdout
    dlls = {line.split()[-1].lower() for line in dump.splitlines() if "DLL Name:" in line}
    assert dlls and dlls <= SYSTEM_DLLS, dlls


def test_executable_carries_its_icon(driver):
    exe = "Z:" + str(BUILD / "VeltraneSetup.exe").replace("/", "\\")
    assert driver.run("exeicons", exe)[0]["icons"] == 1


def test_title_bar_shows_the_executables_icon(installer, driver):
    exe = "Z:" + str(BUILD / "VeltraneSetup.exe").replace("/", "\\")
    wait_until(lambda: driver.run("titleicon", TITLE, exe)[0]["icon"] == "exe",
               what="the executable's icon in the title bar")


# id: class, x, y, width, height, caption, style bits that must be set
CONTROLS = {
    COUNTER: ("VeltraneLabel", 336, 189, 121, 23, None, 0),
    NOTES: ("VeltraneLabel", 188, 194, 56, 16, "更新说明", 0),
    LICENCE_BOX: ("Button", 9, 191, 119, 22, "已经阅读Veltrane", WS_TABSTOP | BS_AUTOCHECKBOX),
    LICENCE: ("VeltraneLabel", 128, 194, 56, 16, "安装协议", 0),
    FOLDER: ("Edit", 74, 54, 256, 24, "D:\\VeltraneSorvik版", WS_TABSTOP | ES_AUTOHSCROLL),
    BROWSE: ("Button", 339, 54, 101, 24, "选择安装路径",
             WS_TABSTOP | BS_MULTILINE | BS_DEFPUSHBUTTON),
    FOLDER_LABEL: ("VeltraneLabel", 74, 25, 98, 24, "请选择安装目录：", 0),
    INSTALL: ("Button", 150, 98, 156, 46, "秒秒安装", WS_TABSTOP | BS_MULTILINE),
}


def test_controls_stand_where_the_layout_puts_them(installer, driver):
    controls = driver.controls()
    # Every unit but the ZIP unit, which has no window.
    assert sorted(controls) == sorted(CONTROLS)
    for unit, (cls, x, y, w, h, text, style) in CONTROLS.items():
        c = controls[unit]
        assert (c["class"], c["x"], c["y"], c["w"], c["h"]) == (cls, x, y, w, h), unit
        assert c["style"] & style == style, unit
        assert (c["enabled"], c["visible"]) == (1, 1), unit
        if text is not None:
            assert c["text"] == text, unit
    # The counter page holds its answer back in these tests.
    assert controls[COUNTER]["text"] == "获取中…"
    assert controls[INSTALL]["style"] & BS_TYPE == 0  # an ordinary push button
    assert controls[LICENCE_BOX]["checked"] == 0
    assert controls[FOLDER]["exstyle"] & WS_EX_STATICEDGE
    assert controls[FOLDER]["style"] & (ES_UPPERCASE | ES_LOWERCASE | ES_PASSWORD | ES_NOHIDESEL |
                                        ES_READONLY | ES_NUMBER) == 0
    assert controls[FOLDER]["selection"] == "0,0"


# id: colour the text is drawn in, centred
LABELS = {COUNTER: (0xFF0000, True), NOTES: (0x0088FF, False), LICENCE: (0x0088FF, False),
          FOLDER_LABEL: (0x000000, False)}


def test_labels_paint_their_caption_in_one_line(installer, driver):
    for unit, (colour, centred) in LABELS.items():
        text = driver.control(unit)["text"]
        ink, alone = driver.ink(unit), driver.text_ink(text)
        assert ink["colour"] == colour, unit
        # The caption in the default GUI font, as wide as drawn here.
        assert abs((ink["right"] - ink["left"]) - (alone["right"] - alone["left"])) <= 1, unit
        height = ink["bottom"] - ink["top"]
        assert abs(ink["top"] - (ink["h"] - 1 - ink["bottom"])) <= 1 + height // 4, unit
        start = (ink["w"] - alone["advance"]) // 2 if centred else 0
        assert abs(ink["left"] - (start + alone["left"])) <= 1, unit


def test_label_cuts_a_wide_centred_caption_at_both_ends(installer, driver):
    wide = "安装量：" + "8" * 40
    alone = driver.text_ink(wide)
    assert alone["right"] - alone["left"] > 121 + 40
    driver.set_text(COUNTER, wide)
    wait_until(lambda: driver.control(COUNTER)["text"] == wide)
    ink = wait_until(lambda: (lambda i: i["left"] <= 3 and i["right"] >= i["w"] - 4 and i)(
        driver.ink(COUNTER)), what="the caption to reach both edges")
    assert ink["colour"] == 0xFF0000


def test_label_draws_an_ampersand(installer, driver):
    driver.set_text(FOLDER_LABEL, "&&&&&&&&")
    wait_until(lambda: driver.control(FOLDER_LABEL)["text"] == "&&&&&&&&")
    ink, alone = driver.ink(FOLDER_LABEL), driver.text_ink("&&&&&&&&")
    assert abs((ink["right"] - ink["left"]) - (alone["right"] - alone["left"])) <= 1


def test_tab_walks_the_focus_order_and_shift_tab_back(installer, driver):
    assert wait_until(lambda: driver.focus() == INSTALL, what="first focus")
    for key, order in (("tab", [BROWSE, FOLDER, LICENCE_BOX, INSTALL]),
                       ("shift-tab", [LICENCE_BOX, FOLDER, BROWSE, INSTALL])):
        for expected in order:
            driver.key(key)
            wait_until(lambda: driver.focus() == expected, what=f"{key} to {expected}")


def test_tab_passes_over_disabled_and_hidden_controls(installer, driver):
    driver.enable(BROWSE, False)
    driver.show(FOLDER, False)
    driver.key("tab")
    wait_until(lambda: driver.focus() == LICENCE_BOX,
               what="tab past the browse button and the folder box")
    driver.key("shift-tab")
    wait_until(lambda: driver.focus() == INSTALL, what="shift-tab back to the install button")


@pytest.mark.parametrize("close", ["esc", "alt-f4", "close box", "system menu"])
def test_user_close_ends_the_installer_with_0(installer, driver, close):
    if close == "close box":
        driver.close_box()
    elif close == "system menu":
        driver.system_close()
    else:
        driver.key(close)
    assert driver.gone()
    assert installer.exit_code() == 0


def test_enter_on_the_install_button_opens_the_folder_picker(installer, driver):
    wait_until(lambda: driver.focus() == INSTALL, what="first focus")
    driver.key("enter")
    picker = driver.box(ms=5000)
    assert picker and picker["tree"], picker
    driver.press(IDCANCEL)
    wait_until(lambda: driver.window()["enabled"] and driver.focus() == INSTALL)


def test_screenshot_of_the_window_is_saved(driver):
    out = BUILD / "screenshot.png"
    out.unlink(missing_ok=True)
    done = subprocess.run(["bash", str(REPO / "tools" / "screenshot.sh"), str(BUILD), str(out)],
                          capture_output=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert out.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
