"""What an installation leaves on the machine, for the install tests: drives
mapped into the build's Wine prefix, and the registry, desktop links and
processes as Windows programs see them (read with the driver's commands of
tools/driver/install_queries.cpp)."""
import pathlib
import subprocess

from conftest import BUILD, UNINSTALL, UNINSTALL_KEY, Driver


def query(env, *args):
    """The lines of a driver command that reads what is there, whatever its
    exit code."""
    return Driver(env).run(*args, check=False)


def registry_key(env, key=UNINSTALL):
    """The values of HKEY_LOCAL_MACHINE\\key: name -> (type, data bytes), or
    None when there is no such key."""
    lines = query(env, "regkey", key)
    if lines and lines[0]["kind"] == "none":
        return None
    return {v["name"]: (v["type"], v["data"]) for v in lines}


def record_folder(env, kind, data):
    """An uninstall entry with softURL of that type, or without it."""
    value = ["/v", "softURL", "/t", kind, "/d", data] if kind else ["/v", "DisplayName"]
    # With LC_ALL=zh_CN.UTF-8 (env) reg takes the UTF-8 argument as text.
    subprocess.run(["wine", "reg", "add", UNINSTALL_KEY, *value, "/f"], env=env,
                   check=True, capture_output=True, timeout=60)


def in_registry_view(env, key, bits):
    """Whether HKEY_LOCAL_MACHINE\\key is there in the 32-bit or the 64-bit
    view of the registry (bits 32 or 64), as `reg query /reg:BITS` sees it."""
    done = subprocess.run(["wine", "reg", "query", "HKLM\\" + key, f"/reg:{bits}"], env=env,
                          capture_output=True, timeout=60)
    return done.returncode == 0


def links(env, *windows_paths):
    """Shell links read back through IShellLinkA: for each its target,
    description, folder, arguments as texts and the show command."""
    got = query(env, "links", *windows_paths)
    assert [g["kind"] for g in got] == ["link"] * len(windows_paths), got
    return got


def processes(env):
    return [p["name"] for p in query(env, "processes")]


USER = subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip()


def desktop(env):
    """The desktop folder of the prefix's user, as the Linux side sees it."""
    return pathlib.Path(env["WINEPREFIX"]) / "drive_c" / "users" / USER / "Desktop"


def desktop_links(env):
    return sorted(p.name for p in desktop(env).glob("*.lnk"))


class Drives:
    """Drive letters mapped into the prefix for one test, each a folder under
    BUILD/e2e-drives; down() takes them all down again, mounts included."""

    def __init__(self, env):
        self.devices = pathlib.Path(env["WINEPREFIX"]) / "dosdevices"
        self.root = BUILD / "e2e-drives"

    def folder(self, letter):
        """Maps an empty folder as the drive; gives the folder."""
        path = self._new(letter)
        self._link(letter, path)
        return path

    def disk(self, letter, size):
        """Maps a small tmpfs disk of that size (as mount takes it, e.g. 32k)."""
        path = self._new(letter)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", str(path)],
                       check=True)
        self._link(letter, path)
        return path

    def read_only(self, letter, files=()):
        """Maps a write-protected drive whose root holds these files."""
        path = self._new(letter)
        source = self.root / f"{letter}-source"
        source.mkdir()
        for name in files:
            (source / name).write_bytes(b"held")
        subprocess.run(["mount", "--bind", str(source), str(path)], check=True)
        subprocess.run(["mount", "-o", "remount,bind,ro", str(path)], check=True)
        self._link(letter, path)
        return path

    def mapped(self, letter):
        device = self.devices / f"{letter}:"
        return device.is_symlink() or device.exists()

    def down(self):
        """Also takes down what an earlier run that was killed left mapped."""
        for device in self.devices.iterdir():
            if device.is_symlink() and str(device.readlink()).startswith(str(self.root) + "/"):
                device.unlink()
        mounts = [line.split(" ")[1] for line in open("/proc/mounts")]
        for mount in reversed(mounts):
            if mount.startswith(str(self.root) + "/"):
                subprocess.run(["umount", mount], check=True)
        subprocess.run(["rm", "-rf", str(self.root)], check=True)

    def _new(self, letter):
        assert not self.mapped(letter), f"drive {letter}: is there already"
        path = self.root / letter
        path.mkdir(parents=True)
        return path

    def _link(self, letter, path):
        (self.devices / f"{letter}:").symlink_to(path)
