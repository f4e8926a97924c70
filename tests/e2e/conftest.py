"""Fixtures that run Windows programs of the build under Wine and steer them
with tools/driver (driver.exe of the build)."""
import functools
import os
import pathlib
import subprocess
import time

import pytest

import counter
from units import TITLE

REPO = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ.get("VELTRANE_BUILD", REPO / "build" / "test")).resolve()
GBK = "gbk"
# The driver's keys whose values are GBK texts, and raw bytes, in hex.
TEXT_KEYS = {"text", "caption", "title", "name", "target", "description", "folder", "arguments"}
BYTES_KEYS = {"data"}


def wait_until(condition, timeout=10.0, what="the condition"):
    """Polls condition() until it gives something true, which it returns."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def parse(line):
    """One driver line: its first word, then key=value words; numbers become
    ints, texts and bytes are decoded from hex."""
    kind, *words = line.split(" ")
    fields = {"kind": kind}
    for word in words:
        key, _, value = word.partition("=")
        if key in TEXT_KEYS:
            value = bytes.fromhex(value).decode(GBK)
        elif key in BYTES_KEYS:
            value = bytes.fromhex(value)
        elif value.startswith("0x"):
            value = int(value, 16)
        elif value.lstrip("-").isdigit():
            value = int(value)
        fields[key] = value
    return fields


@pytest.fixture(autouse=True)
def counter_holds_back():
    """The counter page answers nothing unless a test chooses an answer, so the
    counter label keeps its first caption."""
    counter.answer("hold")
    yield
    counter.clear()


@functools.cache
def prefix_env(arch):
    """The environment of the build's Wine prefix of that architecture, made on
    first use: the 32-bit one (win32) that most tests run in, or the 64-bit one
    (win64)."""
    folder = BUILD / ("wineprefix" if arch == "win32" else "wineprefix64")
    env = dict(os.environ, WINEPREFIX=str(folder), WINEARCH=arch)
    script = f'. "{REPO}/tools/wine-env.sh" && make_wine_prefix && env -0'
    out = subprocess.run(["bash", "-c", script], env=env, check=True,
                         capture_output=True).stdout.decode()
    return dict(item.split("=", 1) for item in out.split("\0") if "=" in item)


@pytest.fixture(scope="session")
def wine_env():
    """The environment of the prefix the tests run in: the 32-bit one."""
    return prefix_env("win32")


@pytest.fixture(scope="module")
def wine_env_64():
    """The 64-bit prefix, for a test module whose own wine_env gives this. Its
    server and its own processes run for that module alone: beside those of
    the other prefix, on the same display, every program starts more than a
    second later."""
    env = prefix_env("win64")
    subprocess.run(["bash", "-c", f'. "{REPO}/tools/wine-env.sh" && start_wine_server'], env=env,
                   check=True, timeout=120)
    yield env
    subprocess.run(["wineserver", "-k"], env=env, timeout=60)
    subprocess.run(["wineserver", "-w"], env=env, timeout=60)


# The uninstall entry below HKEY_LOCAL_MACHINE, and as `reg` names it.
UNINSTALL = r"SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\VeltraneSorvik版"
UNINSTALL_KEY = "HKLM\\" + UNINSTALL


@pytest.fixture(autouse=True)
def fresh_machine(wine_env):
    """Every test starts on a machine without an earlier installation: no
    uninstall entry and nothing on the desktop."""
    # In a 64-bit prefix in both views of the registry: a key that a faulty
    # build left in the 64-bit view would fail every later run.
    views = [["/reg:32"], ["/reg:64"]] if wine_env["WINEARCH"] == "win64" else [[]]

    def wipe():
        for view in views:
            subprocess.run(["wine", "reg", "delete", UNINSTALL_KEY, "/f", *view], env=wine_env,
                           capture_output=True, timeout=60)
        desktop = pathlib.Path(wine_env["WINEPREFIX"]) / "drive_c" / "users" / \
            subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip() / "Desktop"
        for link in desktop.glob("*.lnk"):
            link.unlink()
    wipe()
    yield
    wipe()


class Driver:
    """tools/driver: each method runs one command."""

    def __init__(self, env):
        self.env = env

    @staticmethod
    def command(*args):
        """The command line, for a command that a test talks with as it runs."""
        return ["wine", str(BUILD / "driver.exe"), *[str(a) for a in args]]

    def run(self, *args, check=True):
        """The lines the command printed, parsed; with check, an exit code
        other than 0 fails the test."""
        done = subprocess.run(self.command(*args), env=self.env, capture_output=True, timeout=60)
        if check and done.returncode != 0:
            raise AssertionError(f"driver {args} gave {done.returncode}: {done.stdout!r}")
        return [parse(line) for line in done.stdout.decode(GBK).splitlines() if line]

    def find(self, title=TITLE, ms=20000):
        return bool(self.run("find", title, ms, check=False)[0].get("hwnd"))

    def gone(self, title=TITLE, ms=20000):
        return not self.run("gone", title, ms, check=False)

    def window(self, title=TITLE):
        return self.run("window", title)[0]

    def controls(self, title=TITLE):
        return {c["id"]: c for c in self.run("controls", title)}

    def control(self, unit, title=TITLE):
        return self.controls(title)[unit]

    def focus(self, title=TITLE):
        return self.run("focus", title)[0]["id"]

    def ink(self, unit, title=TITLE):
        return self.run("ink", title, unit)[0]

    def text_ink(self, text):
        return self.run("textink", text)[0]

    def key(self, name, title=TITLE):
        self.run("key", title, name)

    def click(self, unit, title=TITLE):
        self.run("click", title, unit)

    def mouse(self, unit, x, y, clicks=1, title=TITLE):
        self.run("mouse", title, unit, x, y, clicks)

    def enable(self, unit, on, title=TITLE):
        self.run("enable", title, unit, int(on))

    def show(self, unit, on, title=TITLE):
        self.run("show", title, unit, int(on))

    def set_text(self, unit, text, title=TITLE):
        self.run("settext", title, unit, text)

    def close_box(self, title=TITLE):
        self.run("closebox", title)

    def system_close(self, title=TITLE):
        self.run("sysclose", title)

    def box(self, ms=20000):
        """The dialog (#32770) of another process that is open: the message
        box or the folder picker, with its buttons, or None."""
        lines = self.run("box", ms, check=False)
        if lines[0]["kind"] != "box":
            return None
        box = lines[0]
        box["buttons"] = {b["id"]: b["text"] for b in lines if b["kind"] == "button"}
        box["statics"] = [b["text"] for b in lines if b["kind"] == "static"]
        box["tree"] = any(b["kind"] == "tree" for b in lines)
        return box

    def press(self, button, ms=20000):
        self.run("press", button, ms)

    def select_tree_root(self, ms=20000):
        self.run("treeroot", ms)


@pytest.fixture
def driver(wine_env):
    return Driver(wine_env)


class Program:
    """A Windows program of the build, started under Wine; title names its
    main window."""

    def __init__(self, env, exe, args, cwd, title):
        self.exe = BUILD / exe
        self.title = title
        cmd = ["wine", str(self.exe), *args]
        self.process = subprocess.Popen(cmd, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def exit_code(self, timeout=30):
        """The exit code as Linux sees it: the low byte, so -1 is 255."""
        return self.process.wait(timeout)


@pytest.fixture
def start(wine_env, driver):
    """start(exe="VeltraneSetup.exe", *args, cwd=None, title=TITLE) starts a
    program of the build whose main window has that title; whatever is still
    running at the end of the test is killed, and its window waited away."""
    started = []

    def run(exe="VeltraneSetup.exe", *args, cwd=None, title=TITLE):
        # A window of that title left from before would be taken for this one.
        assert driver.gone(title), f"a window {title} is open already"
        program = Program(wine_env, exe, args, cwd or BUILD, title)
        started.append(program)
        return program

    yield run
    for program in started:
        if program.process.poll() is None:
            program.process.kill()
            program.process.wait(30)
        assert driver.gone(program.title)


@pytest.fixture
def installer(start, driver):
    """The installer, started and with its window open."""
    program = start()
    assert driver.find(), "the installer's window did not open"
    return program
