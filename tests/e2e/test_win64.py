"""The installer on 64-bit Windows, in the build's 64-bit Wine prefix, where
it runs as a 32-bit program: its uninstall entry goes to the 32-bit view of the
registry (under Wow6432Node) and is read back from there, and a running 64-bit
program of the product's name stops it."""
import pathlib

import pytest

from installed import UNINSTALL, in_registry_view, processes, registry_key
from test_install import expect_installed, install_into
from test_install import drives  # noqa: F401 (a fixture)
from test_startup import close_and_wait, open_window, refusal_box
from test_startup import run_standin  # noqa: F401 (a fixture)
from units import FOLDER, IDOK

# Where the 64-bit view of the registry keeps the key of the 32-bit view.
UNINSTALL_WOW6432NODE = r"SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\VeltraneSorvik版"


@pytest.fixture(scope="module")
def wine_env(wine_env_64):
    return wine_env_64


def test_installation_goes_to_the_32_bit_view_and_is_offered_again(drives, start, driver,
                                                                   wine_env):
    d = drives.folder("d")
    # Not the default folder, so that the next start shows where it came from.
    folder = "D:\\Sorvik装"
    install_into(start, driver, folder)
    assert in_registry_view(wine_env, UNINSTALL_WOW6432NODE, 64)
    assert not in_registry_view(wine_env, UNINSTALL, 64)
    # The driver, a 32-bit program too, reads the entry in the 32-bit view.
    expect_installed(wine_env, d / "Sorvik装", folder)
    second = open_window(start, driver)
    assert driver.control(FOLDER)["text"] == folder
    close_and_wait(second, driver)


def pe_magic(path):
    """The magic number of the optional header: 0x10B for PE32, 0x20B for PE32+."""
    data = path.read_bytes()
    at = int.from_bytes(data[0x3C:0x40], "little")
    assert data[at:at + 4] == b"PE\0\0", path
    return int.from_bytes(data[at + 24:at + 26], "little")


def test_running_64_bit_program_stops_the_installer(run_standin, start, driver, wine_env):
    notepad = pathlib.Path(wine_env["WINEPREFIX"]) / "drive_c" / "windows" / "system32" / \
        "notepad.exe"
    assert pe_magic(notepad) == 0x20B
    # The title of Wine's notepad on a new file.
    run_standin("Veltrane.exe", notepad, "(未命名) - 记事本")
    assert "Veltrane.exe" in processes(wine_env)
    program = start()
    refusal_box(driver)
    driver.press(IDOK)
    assert program.exit_code(timeout=20) == 0
    assert driver.gone()
    assert registry_key(wine_env) is None
