#!/usr/bin/env python3
"""Rewrites include paths after files moved, so a branch made before a move builds after it.

    python3 tools/rewrite_includes.py [TREE]          # TREE defaults to the current folder

Reads every tools/moves/*.tsv of this repository (lines "old<TAB>new", repository-relative) and
rewrites `#include "old"` to `#include "new"` in the C++ sources of TREE. With --move it also
moves the files themselves with `git mv` (for a branch that still has them at the old places).
"""
import argparse
import pathlib
import re
import subprocess

here = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser()
parser.add_argument("tree", nargs="?", default=".")
parser.add_argument("--move", action="store_true", help="git mv files still at their old paths")
args = parser.parse_args()
tree = pathlib.Path(args.tree).resolve()

moves = {}
for table in sorted((here / "moves").glob("*.tsv")):
    for line in table.read_text().splitlines():
        if line.strip():
            old, new = line.split("\t")
            moves[old] = new
# A file that moved twice goes straight to its last place (a table that moves a file back is refused).
for old in moves:
    seen = {old}
    while moves[old] in moves:
        if moves[old] in seen:
            raise SystemExit(f"tools/moves: {old} comes back to a place it left")
        seen.add(moves[old])
        moves[old] = moves[moves[old]]

if args.move:
    for old, new in moves.items():
        if (tree / old).exists() and not (tree / new).exists():
            (tree / new).parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["git", "-C", str(tree), "mv", old, new], check=True)

include = re.compile(r'^(\s*#\s*include\s*")([^"]+)(")', re.M)
changed = 0
for path in tree.rglob("*"):
    if path.suffix not in (".h", ".cpp", ".hpp", ".cc") or any(p.startswith(("build", ".git")) for p in path.relative_to(tree).parts):
        continue
    text = path.read_text(encoding="utf-8")
    new_text = include.sub(lambda m: m.group(1) + moves.get(m.group(2), m.group(2)) + m.group(3), text)
    if new_text != text:
        path.write_text(new_text, encoding="utf-8")
        changed += 1
print(f"{changed} files rewritten")
