#!/usr/bin/env python3
"""Holds every #include of the tree to the module graph that CMake links.

    check_layers.py ROOT MODULES_JSON

MODULES_JSON (written by CMake into the build folder) maps each module to its folder (or its
files) and the modules it links. A file may include headers of its own module and of the modules
its module links, directly or through them; nothing else of the repository. Includes are read as
the preprocessor reads them, however indented, and quoted paths are resolved beside the including
file first, then from the repository root. Each offence is printed as FILE:LINE with the rule it
breaks; the exit code is 1 when there is any.

Inside a game the folders are floors as well (FLOORS, lowest first; "" is the game's own folder,
its entry files): a file of the game may include files of its own floor and of the floors below,
never of a higher one. A sub-folder is on the floor of the folder it sits in.
"""
import json
import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
SKIP = ("build", ".git", "content", "docs", "node_modules")
GAME_FLOORS = ("data", "level", "ui", "")
FLOORS = {"goodssort": GAME_FLOORS, "tugwick": GAME_FLOORS}


def load_graph(path):
    modules = json.loads(pathlib.Path(path).read_text())
    closure = {}

    def reach(name, seen=()):
        if name in closure:
            return closure[name]
        if name in seen:
            raise SystemExit(f"module cycle through {name}")
        out = {name}
        for dep in modules.get(name, {}).get("deps", []):
            if dep in modules:
                out |= reach(dep, seen + (name,))
        closure[name] = out
        return out

    for name in modules:
        reach(name)
    return modules, closure


def owner_of(rel, modules):
    """The module a repository file belongs to: a listed file, else the deepest folder."""
    best, depth = None, -1
    for name, m in modules.items():
        if rel in m.get("files", []):
            return name
    for name, m in modules.items():
        if m.get("files"):
            continue
        d = m["dir"]
        if (d == "" or rel == d or rel.startswith(d + "/")) and len(d) > depth:
            best, depth = name, len(d)
    return best


def floor_of(rel):
    """(game folder, floor index) of a file inside a game with floors, else None."""
    parts = rel.split("/")
    floors = FLOORS.get(parts[0])
    if floors is None or len(parts) < 2:
        return None
    name = parts[1] if len(parts) > 2 else ""
    if name not in floors:
        return parts[0], None
    return parts[0], floors.index(name)


def floor_problem(rel, target_rel, written):
    """Why `rel` may not include `target_rel` by the floors of its game, or None."""
    here = floor_of(rel)
    if here is None:
        return None
    game, mine = here
    if mine is None:
        return f"{rel}: the folder is no floor of {game} ({', '.join(f or 'the root' for f in FLOORS[game])})"
    there = floor_of(target_rel)
    if there is None or there[0] != game or there[1] is None or there[1] <= mine:
        return None
    floors = FLOORS[game]
    return f"{floors[mine] or 'the root'} of {game} is below {floors[there[1]] or 'the root'}, so may not include \"{written}\""


def check(root, modules_json):
    root = pathlib.Path(root).resolve()
    modules, closure = load_graph(modules_json)
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".hpp", ".cc") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if rel.split("/")[0].startswith(SKIP) or "/build" in rel:
            continue
        owner = owner_of(rel, modules)
        text = path.read_text(encoding="utf-8", errors="replace")
        for m in INCLUDE.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            target = (path.parent / m.group(1)).resolve()
            if not target.is_file():
                target = (root / m.group(1)).resolve()
            if not target.is_file() or root not in target.parents:
                continue  # a system or generated header
            target_rel = target.relative_to(root).as_posix()
            target_owner = owner_of(target_rel, modules)
            if owner is None:
                problems.append(f"{rel}:{line}: belongs to no module, yet includes \"{m.group(1)}\"")
            elif target_owner is None:
                problems.append(f"{rel}:{line}: \"{m.group(1)}\" belongs to no module")
            elif target_owner not in closure[owner]:
                problems.append(f"{rel}:{line}: {owner} does not link {target_owner}, so may not include \"{m.group(1)}\"")
            elif why := floor_problem(rel, target_rel, m.group(1)):
                why = why if why.startswith(rel + ":") else f"{rel}:{line}: {why}"
                if why not in problems:
                    problems.append(why)
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = check(sys.argv[1], sys.argv[2])
    for p in found:
        print(p)
    if found:
        print(f"{len(found)} include(s) break the module graph")
    sys.exit(1 if found else 0)
