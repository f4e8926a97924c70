"""The licence and the update notes, viewed through their labels: each
release writes the document into the temporary folder and has the shell
open that copy, which under Wine shows it in Notepad."""
import pathlib
import subprocess

import pytest

from conftest import BUILD, Driver, wait_until
from units import INSTALL, LICENCE, LICENCE_BOX, NOTES
DOCUMENTS = [(LICENCE, "Veltrane2.1安装许可协议.txt", "license.gbk"),
             (NOTES, "Veltrane2.1更新说明.txt", "notes.gbk")]


@pytest.fixture(scope="module")
def txt_files_open_in_notepad(wine_env):
    # Wine's new prefix has Notepad's file type but does not give it to
    # ".txt", as Windows does: the shell would find no program to open with.
    subprocess.run(["wine", "reg", "add", r"HKCR\.txt", "/ve", "/d", "txtfile", "/f"],
                   env=wine_env, check=True, capture_output=True, timeout=60)


@pytest.fixture
def viewers(txt_files_open_in_notepad, driver):
    """The Notepad windows that are open: title and the text they show;
    every one is closed at the end of the test."""
    def shown():
        return driver.run("viewers")

    yield shown
    close_viewers(driver)


def close_viewers(driver):
    driver.run("closeviewers")
    wait_until(lambda: not driver.run("viewers"), what="the viewers to close")


@pytest.fixture
def temp(driver, wine_env):
    """The temporary folder as the installer's GetTempPathA gives it: its
    Windows name and where it lies on the Linux side."""
    name = driver.run("temp")[0]["text"]
    drive = pathlib.Path(wine_env["WINEPREFIX"]) / "dosdevices" / name[:2].lower()
    folder = drive.resolve().joinpath(*name[3:].split("\\"))
    yield name, folder
    for _, copy, _ in DOCUMENTS:
        (folder / copy).unlink(missing_ok=True)


def state(driver):
    c = driver.controls()
    return c[LICENCE_BOX]["checked"], c[INSTALL]["enabled"]


def wait_for_viewers(viewers, name, count=1):
    """The viewers of the file name once count of them show their text."""
    return wait_until(lambda: (lambda v: len(v) >= count and v)(
        [v for v in viewers() if v["title"].startswith(name) and v.get("text")]),
        what=f"{count} viewers of {name}")


@pytest.mark.parametrize("unit, name, payload", DOCUMENTS)
def test_release_over_a_label_writes_the_document_and_opens_it(installer, driver, viewers, temp,
                                                               unit, name, payload):
    document = (BUILD / "payload" / payload).read_bytes()
    copy = temp[1] / name
    copy.unlink(missing_ok=True)
    # Where the button is released and which keys are held make no
    # difference; an older copy, also a longer one, is replaced whole.
    for keys, x, y, old in [(None, 2, 3, None),
                            ("ctrl", 50, 12, b"x" * (2 * len(document))),
                            ("shift", 28, 8, document + b"\r\nedited by the user")]:
        if old:
            copy.write_bytes(old)
        if keys:
            driver.run("modmouse", installer.title, unit, x, y, keys)
        else:
            driver.mouse(unit, x, y)
        viewer = wait_for_viewers(viewers, name)
        assert len(viewer) == 1, viewer
        assert copy.read_bytes() == document, keys
        assert viewer[0]["text"].encode("gbk") == document, keys
        close_viewers(driver)
    assert state(driver) == (0, 1)


def test_double_click_opens_two_viewers(installer, driver, viewers, temp):
    # Unticked again, the install button is disabled; viewing leaves both so.
    driver.mouse(LICENCE_BOX, 6, 11, clicks=2)
    wait_until(lambda: state(driver) == (0, 0), what="the box ticked and unticked")
    driver.mouse(LICENCE, 20, 8, clicks=2)
    assert len(wait_for_viewers(viewers, DOCUMENTS[0][1], count=2)) == 2
    assert state(driver) == (0, 0)


@pytest.fixture
def held(wine_env, temp):
    """hold(name) writes an old copy of that name and has another program
    hold it open for reading, sharing it only for reading, as a viewer
    would; it is let go at the end of the test."""
    holders = []

    def hold(name, old):
        (temp[1] / name).write_bytes(old)
        holder = subprocess.Popen(Driver.command("hold", temp[0] + name), env=wine_env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        holders.append(holder)
        assert holder.stdout.readline().strip() == b"held"

    yield hold
    for holder in holders:
        holder.stdin.close()
        holder.wait(60)


def test_a_copy_held_by_another_program_is_opened_as_it_was(installer, driver, viewers, temp,
                                                            held):
    unit, name, _ = DOCUMENTS[1]
    old = "更新说明的旧副本\r\n".encode("gbk")
    held(name, old)
    driver.mouse(LICENCE_BOX, 6, 11)
    wait_until(lambda: state(driver) == (1, 1), what="the box ticked")
    driver.mouse(unit, 20, 8)
    # Nothing was shown before the shell opened the copy: no box is open.
    viewer = wait_for_viewers(viewers, name)
    assert viewer[0]["text"].encode("gbk") == old
    assert (temp[1] / name).read_bytes() == old
    assert driver.box(ms=0) is None
    assert driver.window()["enabled"] and state(driver) == (1, 1)
