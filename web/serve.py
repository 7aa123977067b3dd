#!/usr/bin/env python3
"""Serves the phone page from its build folder on 127.0.0.1 the way a phone should get it: the
precompressed copy its browser accepts (brotli, then gzip), files addressed with their content's
hash cached for a year, the page and its offline worker checked again on every visit. A hashed
address answers only with the bytes it names: a page left open across a deploy that asks for its
own build's files gets "not found", never another build's file cached for a year.

usage: serve.py PAGE_DIR [PORT]   (port 0 picks a free one; the first line printed names it)"""
import hashlib
import os
import sys
import threading
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".json": "application/json",
}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # in order of preference
YEAR = 365 * 24 * 3600


class Digests:
    """The hash stamp.py addresses a file by, kept while the file's size and time stay the same."""

    def __init__(self):
        self.known = {}
        self.lock = threading.Lock()

    def of(self, path):
        st = os.stat(path)
        key = (st.st_mtime_ns, st.st_size)
        with self.lock:
            cached = self.known.get(path)
        if cached and cached[0] == key:
            return cached[1]
        h = hashlib.sha256()
        with open(path, "rb") as f:
            while chunk := f.read(1 << 20):
                h.update(chunk)
        value = h.hexdigest()[:16]
        with self.lock:
            self.known[path] = (key, value)
        return value


class Page(BaseHTTPRequestHandler):
    root = "."
    server_version = "BottleRangePage"
    digests = Digests()

    def log_message(self, *args):  # quiet: tests and the console only want errors
        pass

    def resolve(self, url_path):
        """The file under the root that the address names, or None (never a path outside it)."""
        relative = os.path.normpath(unquote(url_path)).lstrip("/")
        if relative in ("", "."):
            relative = "index.html"
        path = os.path.realpath(os.path.join(self.root, relative))
        if os.path.commonpath([path, self.root]) != self.root or not os.path.isfile(path):
            return None
        return path

    def accepted(self):
        """The content codings the browser takes (a weight of 0 refuses one)."""
        names = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.partition(";")
            weight = 1.0
            params = params.strip().replace(" ", "")
            if params.startswith("q="):
                try:
                    weight = float(params[2:])
                except ValueError:
                    weight = 0.0
            if name.strip() and weight > 0:
                names.add(name.strip().lower())
        return names

    def not_found(self, with_body, text):
        body = text.encode() + b"\n"
        self.send_response(HTTPStatus.NOT_FOUND)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def answer(self, with_body):
        url = urlsplit(self.path)
        path = self.resolve(url.path)
        if path is None:
            self.not_found(with_body, "not found")
            return
        asked = parse_qs(url.query).get("v")
        versioned = asked is not None
        if versioned and asked != [self.digests.of(path)]:
            self.not_found(with_body, "not this version")
            return
        served, encoding = path, None
        accepted = self.accepted()
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                served, encoding = path + suffix, name
                break
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.path.getsize(served)))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        # A hashed address always names the same bytes; everything else may change with a build.
        self.send_header("Cache-Control", f"public, max-age={YEAR}, immutable" if versioned else "no-cache")
        self.end_headers()
        if with_body:
            with open(served, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def do_GET(self):
        try:
            self.answer(True)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser went away mid-answer

    def do_HEAD(self):
        self.answer(False)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    Page.root = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = ThreadingHTTPServer(("127.0.0.1", port), Page)
    server.daemon_threads = True
    print(f"serving {Page.root} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
