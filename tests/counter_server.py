#!/usr/bin/env python3
"""The install counter's web server for the tests, on a loopback address.

    counter_server.py --dir DIR [--port 80] [--lifetime 3600] [--daemon]
    counter_server.py --dir DIR --stop

DIR holds the server's files:
  requests.log  every request as it arrived, request line and headers up to
                and including the empty line, appended in order of arrival and
                written before the answer goes out
  answers/      the answers tests chose: every *.txt file in it, read in
                name order at every request (each user of the server writes
                a file of its own)
  server.pid    the id of the running server
  server.out    what the server printed

An answer is a MODE and a TEXT:
  a status number   that status with TEXT as the body (200 with an empty TEXT
                    is an empty page, 404 with a page a "not found" page)
  cut               status 200, Content-Length 100 more than TEXT, sends TEXT,
                    then closes: a body broken off midway
  redirect          302 to the location TEXT ("/" is put in front of a TEXT
                    that lacks it)
  long              status 200 with a body of TEXT bytes (a decimal number):
                    the counting text "0,1,2,3,..." cut to that length, made
                    and sent piece by piece as the client reads it
  hold              sends nothing and holds the connection until the client
                    closes it or the server stops
TEXT is bytes; %HH stands for the byte HH (%00 a NUL, %0D%0A a line break,
%25 a per cent sign).

A test chooses the answer for a path in one of two ways:
  - a line "PATH MODE TEXT" in a file of answers/, fields separated by
    single spaces; TEXT is the rest of the line and may be empty or hold
    spaces. Blank lines and lines starting with # are skipped. A later line
    for the same path wins. Write a file whole: under a name that does not
    end in .txt, then renamed.
  - the path itself: /answer/MODE/TEXT, e.g. /answer/200/305,
    /answer/404/%3Ch1%3Emissing%3C/h1%3E, /answer/cut/12345,
    /answer/redirect/answer/200/moved, /answer/long/70000, /answer/hold/1.
The answer files come first; any other path gets a 404 saying so.

--daemon starts the server in the background and returns once it listens,
with a fresh requests.log and no answer files; --stop ends it. The server also
ends by itself after --lifetime seconds.
"""
import argparse
import itertools
import os
import re
import shutil
import signal
import socket
import socketserver
import sys
import threading
import time

REASONS = {200: b"OK", 302: b"Found", 404: b"Not Found", 500: b"Internal Server Error"}


def unescape(text):
    return re.sub(rb"%([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]), text)


def read_answers(folder):
    answers = {}
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith(".txt"):
            continue
        try:
            with open(os.path.join(folder, name), "rb") as f:
                lines = f.read().splitlines()
        except OSError:
            continue
        for line in lines:
            if not line.strip() or line.startswith(b"#"):
                continue
            fields = line.split(b" ", 2)
            if len(fields) >= 2:
                answers[fields[0]] = (fields[1], fields[2] if len(fields) == 3 else b"")
    return answers


def choose_answer(folder, path):
    answers = read_answers(os.path.join(folder, "answers"))
    if path in answers:
        mode, text = answers[path]
        return mode, unescape(text)
    m = re.fullmatch(rb"/answer/([^/]+)/?(.*)", path)
    if m:
        return m.group(1), unescape(m.group(2))
    return b"404", b"no answer for " + path


def counting_text(size):
    """The first size bytes of "0,1,2,3,...", in pieces of tens of KB."""
    first = 0
    while size > 0:
        piece = b"".join(b"%d," % n for n in range(first, first + 10000))[:size]
        first += 10000
        size -= len(piece)
        yield piece


def response(mode, text):
    """The answer's bytes, in one or more pieces."""
    if mode == b"cut":
        head = b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n" % (len(text) + 100)
        return [head + b"Content-Type: text/html\r\n\r\n" + text]
    if mode == b"redirect":
        location = text if text.startswith(b"/") or b"://" in text else b"/" + text
        return [b"HTTP/1.0 302 Found\r\nLocation: " + location + b"\r\nContent-Length: 0\r\n\r\n"]
    if mode == b"long":
        size = int(text)
        head = b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: %d\r\n\r\n" % size
        return itertools.chain([head], counting_text(size))
    status = int(mode)
    head = b"HTTP/1.0 %d %s\r\n" % (status, REASONS.get(status, b"Status"))
    head += b"Content-Type: text/html\r\nContent-Length: %d\r\n\r\n" % len(text)
    return [head + text]


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        conn = self.request
        conn.settimeout(30)
        data = b""
        try:
            while b"\r\n\r\n" not in data and len(data) < 65536:
                chunk = conn.recv(4096)
                if not chunk:
                    break
                data += chunk
        except OSError:
            pass
        head = data.split(b"\r\n\r\n", 1)[0] + b"\r\n\r\n"
        with self.server.log_lock, open(self.server.log, "ab") as log:
            log.write(head)
        fields = head.split(b" ", 2)
        path = fields[1] if len(fields) > 1 else b"/"
        try:
            mode, text = choose_answer(self.server.folder, path)
            if mode == b"hold":
                conn.settimeout(None)
                while conn.recv(4096):
                    pass
                return
            for piece in response(mode, text):
                conn.sendall(piece)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client stopped reading: a long body it took only part of
        except (OSError, ValueError) as e:
            print("answer to", path, "failed:", e, flush=True)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(folder, host, port, lifetime):
    server = Server((host, port), Handler)
    server.folder = folder
    server.log = os.path.join(folder, "requests.log")
    server.log_lock = threading.Lock()
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    threading.Thread(target=server.serve_forever, daemon=True).start()
    pid_file = os.path.join(folder, "server.pid")
    with open(pid_file + ".new", "w") as f:
        f.write(str(os.getpid()))
    os.replace(pid_file + ".new", pid_file)
    print("listening on", host, "port", port, flush=True)
    stop.wait(lifetime)
    server.shutdown()
    server.server_close()
    os.remove(pid_file)
    # Connections still held end with the process.
    os._exit(0)


def start_daemon(folder, host, port, lifetime):
    pid_file = os.path.join(folder, "server.pid")
    stop_daemon(folder)  # one left over from a run that was cut short
    if os.path.exists(pid_file):
        os.remove(pid_file)
    shutil.rmtree(os.path.join(folder, "answers"), ignore_errors=True)
    os.makedirs(os.path.join(folder, "answers"))
    open(os.path.join(folder, "requests.log"), "wb").close()
    child = os.fork()
    if child == 0:
        os.setsid()
        out = os.open(os.path.join(folder, "server.out"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
        null = os.open(os.devnull, os.O_RDONLY)
        os.dup2(null, 0)
        os.dup2(out, 1)
        os.dup2(out, 2)
        try:
            serve(folder, host, port, lifetime)
        except BaseException as e:
            print("server failed:", e, flush=True)
        os._exit(1)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if os.path.exists(pid_file):
            return 0
        done, _ = os.waitpid(child, os.WNOHANG)
        if done:
            break
        time.sleep(0.05)
    with open(os.path.join(folder, "server.out")) as f:
        sys.stderr.write(f.read())
    return 1


def is_server(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return b"counter_server.py" in f.read()
    except OSError:
        return False


def stop_daemon(folder):
    try:
        with open(os.path.join(folder, "server.pid")) as f:
            pid = int(f.read())
    except (OSError, ValueError):
        return 0
    if not is_server(pid):
        return 0
    os.kill(pid, signal.SIGTERM)
    deadline = time.monotonic() + 10
    while is_server(pid) and time.monotonic() < deadline:
        time.sleep(0.05)
    if is_server(pid):
        os.kill(pid, signal.SIGKILL)
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    p.add_argument("--dir", required=True)
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=80)
    p.add_argument("--lifetime", type=float, default=3600)
    p.add_argument("--daemon", action="store_true")
    p.add_argument("--stop", action="store_true")
    a = p.parse_args()
    folder = os.path.abspath(a.dir)
    os.makedirs(folder, exist_ok=True)
    if a.stop:
        return stop_daemon(folder)
    if a.daemon:
        return start_daemon(folder, a.host, a.port, a.lifetime)
    os.makedirs(os.path.join(folder, "answers"), exist_ok=True)
    open(os.path.join(folder, "requests.log"), "ab").close()
    serve(folder, a.host, a.port, a.lifetime)


if __name__ == "__main__":
    sys.exit(main())
