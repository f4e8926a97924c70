"""The install counter's web server (tests/counter_server.py) as the
end-to-end tests use it: choose its answer, read the requests it received.

ctest starts the server on the test build's counter host, port 80, before the tests that need it and
stops it afterwards; its folder is $VELTRANE_BUILD/counter. start() and stop()
do the same for a run of pytest by hand.

    counter.answer(200, b"305")          # digits
    counter.answer(200)                  # an empty page
    counter.answer(404, b"<h1>gone</h1>")
    counter.answer("cut", b"12345")      # broken off after these bytes
    counter.answer("redirect", "/elsewhere")
    counter.answer("hold")               # never answers
    counter.wait_for_requests(1)         # the requests for the page, polled
"""
import os
import subprocess
import sys
import time
from pathlib import Path

PAGE = "/vrnt/tongji/index.asp"
SERVER = Path(__file__).resolve().parents[1] / "counter_server.py"


def folder():
    return Path(os.environ["VELTRANE_BUILD"]) / "counter"


def _escape(text):
    return b"".join(
        bytes([b]) if 0x20 <= b < 0x7F and b != 0x25 else b"%%%02X" % b for b in text
    )


def answer(mode, text=b"", path=PAGE):
    """Sets the answer for the path; a str text is taken as GBK."""
    if isinstance(text, str):
        text = text.encode("gbk")
    answers = folder() / "answers"
    answers.mkdir(parents=True, exist_ok=True)
    line = b"%s %s %s\n" % (path.encode(), str(mode).encode(), _escape(text))
    (answers / "e2e.new").write_bytes(line)
    os.replace(answers / "e2e.new", answers / "e2e.txt")


def clear():
    """Forgets the answers set by answer(): the page then gets a 404."""
    try:
        os.remove(folder() / "answers" / "e2e.txt")
    except FileNotFoundError:
        pass


def requests(path=PAGE):
    """The requests received for the path so far, each its request line and
    headers as bytes."""
    log = (folder() / "requests.log").read_bytes()
    blocks = [b + b"\r\n\r\n" for b in log.split(b"\r\n\r\n") if b]
    return [b for b in blocks if b.startswith(b"GET %s " % path.encode())]


def wait_for_requests(count, path=PAGE, timeout=30):
    """Polls until at least count requests for the path arrived; returns them."""
    deadline = time.monotonic() + timeout
    while True:
        seen = requests(path)
        if len(seen) >= count or time.monotonic() > deadline:
            return seen
        time.sleep(0.05)


def start():
    subprocess.run([sys.executable, str(SERVER), "--dir", str(folder()), "--daemon"], check=True)


def stop():
    subprocess.run([sys.executable, str(SERVER), "--dir", str(folder()), "--stop"], check=True)
