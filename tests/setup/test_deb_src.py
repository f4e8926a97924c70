"""tools/deb_src.py: the deb-src entries that tools/install-deps.sh derives
from the apt sources a machine already has."""
import pathlib
import subprocess
import sys

import pytest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "deb_src.py"
KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"

DEB822 = f"""Types: deb
# a comment inside the entry
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: {KEY}

Types: deb
URIs: http://mirror.example.org/debian-security
Suites: bookworm-security
Components: main
Architectures: amd64
Signed-By: {KEY}
"""

ONE_LINE = f"""# deb http://disabled.example.org/debian bookworm main
deb [arch=amd64,i386 signed-by={KEY}] http://cache.example.net:3142/debian bookworm main non-free-firmware
deb http://cache.example.net:3142/debian-security bookworm-security main  # not contrib
"""

OTHERS = """Types: deb
URIs: https://nodes.example.com/node_20.x
Suites: nodistro
Components: main

Types: deb
URIs: http://off.example.org/debian
Suites: bookworm
Components: main
Enabled: no
"""

OTHERS_ONE_LINE = """deb https://cloud.example.com/apt cloud-sdk-bookworm main
deb https://docker.example.com/linux/debian bookworm stable
deb http://mirror.example.org/debian trixie main
"""

SECURITY_SRC = f"""Types: deb-src
URIs: http://mirror.example.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: {KEY}
"""

CASES = [
    ("deb822 with two entries", {"debian.sources": DEB822}, 0, f"""Types: deb-src
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: {KEY}

"""
    + SECURITY_SRC),
    ("one-line with options and comments", {"sources.list": ONE_LINE}, 0, f"""Types: deb-src
URIs: http://cache.example.net:3142/debian
Suites: bookworm
Components: main non-free-firmware
Signed-By: {KEY}

Types: deb-src
URIs: http://cache.example.net:3142/debian-security
Suites: bookworm-security
Components: main
"""),
    ("other vendors, other releases and disabled entries left out",
     {"a.sources": OTHERS, "b.list": OTHERS_ONE_LINE, "sources.list": ONE_LINE.splitlines()[2]},
     0, """Types: deb-src
URIs: http://cache.example.net:3142/debian-security
Suites: bookworm-security
Components: main
"""),
    ("a pair that has its deb-src entry already",
     {"debian.sources": DEB822,
      "src.list": "deb-src http://mirror.example.org/debian/ bookworm main\n"},
     0, f"""Types: deb-src
URIs: http://mirror.example.org/debian
Suites: bookworm-updates
Components: main contrib
Signed-By: {KEY}

"""
    + SECURITY_SRC),
    ("a key written inside the entry",
     {"k.sources": "Types: deb\nURIs: http://m.example/debian\nSuites: bookworm\n"
                   "Components: main\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n"
                   " mQINBGPL\n -----END PGP PUBLIC KEY BLOCK-----\n"},
     0, "Types: deb-src\nURIs: http://m.example/debian\nSuites: bookworm\nComponents: main\n"
        "Signed-By: \n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBGPL\n"
        " -----END PGP PUBLIC KEY BLOCK-----\n"),
    ("deb and deb-src in one entry", {"d.sources": "Types: deb deb-src\nURIs: http://m.example/debian\n"
                                      "Suites: bookworm\nComponents: main\n"}, 0, ""),
    ("the same entry in two files", {"a.list": ONE_LINE.splitlines()[2],
                                     "b.list": ONE_LINE.splitlines()[2]}, 0, """Types: deb-src
URIs: http://cache.example.net:3142/debian-security
Suites: bookworm-security
Components: main
"""),
    ("no Debian entry at all", {"a.sources": OTHERS, "b.list": OTHERS_ONE_LINE}, 1, ""),
]


@pytest.mark.parametrize("files,code,expected", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_deb_src_entries_follow_the_configured_sources(tmp_path, files, code, expected):
    paths = []
    for name, text in files.items():
        (tmp_path / name).write_text(text + ("" if text.endswith("\n") else "\n"))
        paths.append(str(tmp_path / name))
    run = subprocess.run([sys.executable, str(SCRIPT), "bookworm", *paths], capture_output=True,
                         text=True)
    assert (run.returncode, run.stdout) == (code, expected), run.stderr
