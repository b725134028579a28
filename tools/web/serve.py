#!/usr/bin/env python3
"""Serves the web build's folder on loopback for a browser: the right MIME types (wasm as
application/wasm, which streaming compilation requires), the precompressed `x.br` / `x.gz` that
tools/web/compress.py writes beside `x` when the client accepts them (with Content-Encoding and
Vary), no caching (a rebuilt page is fetched anew), and CORS headers (harmless on loopback).

    python3 tools/web/serve.py [DIR] [--port N] [--mount /PREFIX=DIR ...] [--quiet]

DIR (default build-web/dist) is served at /, each mount's folder under its prefix. Port 0 picks
a free port. The first line printed is "serving DIR at http://127.0.0.1:PORT/" (the drivers read
it); the server runs until it is stopped. Python's standard library only.
"""

import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

# By extension. Text types carry their charset; anything unknown is served as bytes.
MIME_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".csv": "text/csv; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".bin": "application/octet-stream",
    ".zip": "application/zip",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
    ".ttc": "font/collection",
    ".woff": "font/woff",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".webmanifest": "application/manifest+json",
    ".wav": "audio/wav",
    ".ogg": "audio/ogg",
    ".mp3": "audio/mpeg",
}

# Content-Encoding by suffix of the precompressed file, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (q > 0), lower case."""
    allowed = set()
    for item in (header or "").split(","):
        token, _, params = item.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            name, _, value = param.strip().partition("=")
            if name.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if token and quality > 0:
            allowed.add(token.strip().lower())
    return allowed


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "pocketduo-serve"
    mounts = []  # (url prefix ending in "/", folder), longest prefix first
    quiet = False

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def do_OPTIONS(self):  # a CORS preflight
        self.send_response(204)
        self.send_common_headers()
        self.send_header("Access-Control-Allow-Methods", "GET, HEAD, OPTIONS")
        self.send_header("Access-Control-Allow-Headers", "*")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def send_common_headers(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cache-Control", "no-cache")

    def resolve(self):
        """(file, redirect): the file the request's path names (None when there is none), and
        whether the path names a folder without its final "/" (redirected, so that the page's
        relative URLs resolve)."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        for prefix, folder in self.mounts:
            if not (path + "/").startswith(prefix):
                continue
            parts = [p for p in path[len(prefix):].split("/") if p]
            if any(p == ".." or "\\" in p or "\0" in p for p in parts):
                return None, False  # nothing outside the mount's folder
            candidate = os.path.join(folder, *parts)
            if os.path.isdir(candidate):
                if not path.endswith("/"):
                    return None, True
                candidate = os.path.join(candidate, "index.html")
            return (candidate if os.path.isfile(candidate) else None), False
        return None, False

    def respond(self, send_body):
        file, folder = self.resolve()
        if folder:
            self.send_response(301)
            self.send_common_headers()
            self.send_header("Location", urllib.parse.urlsplit(self.path).path + "/")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if file is None:
            self.send_error(404, "not found")
            return
        content_type = MIME_TYPES.get(os.path.splitext(file)[1].lower(), "application/octet-stream")
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        served, encoding = file, None
        for coding, suffix in ENCODINGS:
            # Only a compressed copy at least as new as its original: a stale one is never served.
            if coding in accepted and os.path.isfile(file + suffix) and \
                    os.path.getmtime(file + suffix) >= os.path.getmtime(file):
                served, encoding = file + suffix, coding
                break
        try:
            with open(served, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404, "not found")
            return
        self.send_response(200)
        self.send_common_headers()
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(file), usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.log_date_time_string(), fmt % args))


def main():
    parser = argparse.ArgumentParser(description="Serves the web build on loopback.")
    parser.add_argument("root", nargs="?", default="build-web/dist", help="folder served at /")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--mount", action="append", default=[], metavar="/PREFIX=DIR",
                        help="also serve DIR under /PREFIX/")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()

    mounts = []
    for mount in args.mount:
        prefix, sep, folder = mount.partition("=")
        if not sep or not prefix.startswith("/"):
            parser.error("--mount wants /PREFIX=DIR, got %r" % mount)
        mounts.append(("/" + prefix.strip("/") + "/", os.path.abspath(folder)))
    mounts.append(("/", os.path.abspath(args.root)))
    for _, folder in mounts:
        if not os.path.isdir(folder):
            parser.error("no folder %s (make web builds build-web/dist)" % folder)
    mounts.sort(key=lambda m: len(m[0]), reverse=True)
    Handler.mounts = mounts
    Handler.quiet = args.quiet

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print("serving %s at http://127.0.0.1:%d/" % (args.root, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
