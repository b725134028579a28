#!/usr/bin/env python3
"""Writes the precompressed copies that tools/web/serve.py serves: `x.gz` (gzip -9, with the
standard library) and `x.br` (brotli, with Debian's `brotli` command when it is installed) beside
every file of DIR whose type compresses (wasm, js, html, data, json, fonts, ...), kept only when
they save at least 5 %. Stale copies (of a removed file, or one that no longer pays) are removed,
and copies newer than their file are left as they are, so a second run costs little.

    python3 tools/web/compress.py DIR

Prints one line per file: its size, the gzip and brotli sizes.
"""

import gzip
import os
import shutil
import subprocess
import sys

COMPRESSIBLE = {".html", ".js", ".mjs", ".css", ".json", ".txt", ".csv", ".wasm", ".data", ".bin",
                ".ttf", ".otf", ".ttc", ".svg", ".wav"}
SUFFIXES = (".gz", ".br")
WORTH = 0.95  # a copy must be at most this share of its file


def fresh(copy, original):
    return os.path.isfile(copy) and os.path.getmtime(copy) >= os.path.getmtime(original)


def write_gzip(path, out):
    with open(path, "rb") as src, open(out + ".tmp", "wb") as raw:
        # No name and time in the header: the same file gives the same bytes.
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as dst:
            shutil.copyfileobj(src, dst, 1 << 20)
    os.replace(out + ".tmp", out)


def write_brotli(path, out):
    subprocess.run(["brotli", "--best", "--force", "--output=" + out + ".tmp", path], check=True)
    os.utime(out + ".tmp")  # brotli gives the copy its file's time, cut to the second: it is newer
    os.replace(out + ".tmp", out)


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: compress.py DIR")
    root = sys.argv[1]
    writers = [(".gz", write_gzip)]
    if shutil.which("brotli"):
        writers.append((".br", write_brotli))
    else:
        print("compress: no brotli command (apt-get install brotli): gzip copies only")

    totals = {"": 0, ".gz": 0, ".br": 0}
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            base, suffix = os.path.splitext(path)
            if suffix in SUFFIXES:
                if not os.path.isfile(base) or os.path.splitext(base)[1].lower() not in COMPRESSIBLE:
                    os.remove(path)  # its file is gone
                continue
            if os.path.splitext(name)[1].lower() not in COMPRESSIBLE:
                continue
            size = os.path.getsize(path)
            sizes = {}
            for copy_suffix, write in writers:
                copy = path + copy_suffix
                if not fresh(copy, path):
                    write(path, copy)
                sizes[copy_suffix] = os.path.getsize(copy)
                if sizes[copy_suffix] > size * WORTH:
                    os.remove(copy)
                    sizes[copy_suffix] = size
            totals[""] += size
            for copy_suffix in totals:
                if copy_suffix:
                    totals[copy_suffix] += sizes.get(copy_suffix, size)
            print("%-40s %10d  gz %10d  br %10s" % (os.path.relpath(path, root), size, sizes[".gz"],
                                                     sizes.get(".br", "-")))
    brotli_total = totals[".br"] if len(writers) > 1 else "-"
    print("%-40s %10d  gz %10d  br %10s" % ("compressible files in all", totals[""], totals[".gz"],
                                              brotli_total))


if __name__ == "__main__":
    main()
