#!/usr/bin/env python3
"""In every shipped Tugwick level (the level list's and the two challenge levels), hooks that lie in
face-adjacent cells of the level's grid have different colours, so that a player tells touching
hooks apart. A hook's template PinN is N cells long from its position along the way it leaves."""
import json
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parents[2] / "content" / "Tugwick"
CELL = 4.0
# Euler angles of a hook -> the axis it lies along (its local +y turned).
AXES = {(0, 0, 0): (0, 1, 0), (180, 0, 0): (0, -1, 0), (0, 0, -90): (1, 0, 0), (0, 0, 90): (-1, 0, 0),
        (90, 0, 0): (0, 0, 1), (-90, 0, 0): (0, 0, -1)}


def hooks_of(level):
    """(name, colour, template, position, rotation) of each hook: children, or initialiser records."""
    for child in level.get("children", []):
        controller = next((c for c in child.get("components", []) if c["type"] == "HookController"), {})
        colour = controller["_overrideColor"] if controller.get("_isColorOverrided") else 0
        yield child["name"], colour, child["template"], child["position"], child["rotation"]
    for component in level["components"]:
        for i, info in enumerate(component.get("hookInitInfos", [])):
            colour = info["overrideColor"] if info.get("isColorOverrided") else 0
            yield f"hook {i}", colour, info["prototypeTemplate"], info["localPosition"], info["localRotation"]


def clashes(level):
    owner = {}
    hooks = []
    for name, colour, template, position, rotation in hooks_of(level):
        length = int(re.search(r"Pin(\d+)", template).group(1))
        axis = AXES[tuple(round(a) for a in rotation)]
        start = [p / CELL for p in position]
        cells = [tuple(round(start[k] + axis[k] * j, 2) for k in range(3)) for j in range(length)]
        for cell in cells:
            owner[cell] = len(hooks)
        hooks.append((name, colour, cells))
    found = set()
    for i, (name, colour, cells) in enumerate(hooks):
        for cell in cells:
            for k in range(3):
                for step in (-1, 1):
                    j = owner.get(tuple(round(cell[m] + (step if m == k else 0), 2) for m in range(3)))
                    if j is not None and j > i and hooks[j][1] == colour:
                        found.add(f"{name} and {hooks[j][0]} (colour {colour})")
    return len(hooks), sorted(found)


failures = 0
files = sorted((root / "Levels").glob("*.json")) + sorted((root / "Challenge").glob("*.json"))
for path in files:
    count, found = clashes(json.loads(path.read_text(encoding="utf-8")))
    if count == 0:
        print(f"{path.name}: no hooks found")
        failures += 1
    for clash in found:
        print(f"{path.name}: {clash} touch and share a colour")
        failures += 1
print(f"{len(files)} levels, {failures} faults")
sys.exit(1 if failures or not files else 0)
