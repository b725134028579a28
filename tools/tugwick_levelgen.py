#!/usr/bin/env python3
"""Makes the Tugwick content: colour table, materials, hook templates, level templates, the level
list "GameConfig", the challenge levels and the game's scenes.

Levels are solvable by construction. Hooks are straight pins on a grid of CELL-sized cells, each
pulled along its own axis. They are placed in the reverse of a removal order: a hook is accepted
only if its cells are free and its sweep (every cell ahead of it to the edge of the grid) holds
none of the hooks placed before it, which are the hooks still in place when it leaves. A frozen
hook is placed on the sweep of the hook placed just before it (its breaker, which leaves right
after it), pointing the same way: while the frozen hook is in place, the breaker's first contact
is the frozen hook's ice, so pulling the breaker breaks the ice stage by stage.

Run from the repository root: python3 tools/tugwick_levelgen.py [--seed N] [--levels N]
The same seed gives the same files.
"""
import argparse
import json
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tugwick_screens as screens  # noqa: E402
import widget_look  # noqa: E402

CELL = 4.0          # grid spacing in world units
WIDTH = 2.6         # cross-section of a pin's body (and its collision piece)
ICE = 3.4           # cross-section of the ice around a frozen pin
GAP = 0.6           # space kept at both ends of a pin inside its cells
HANDLE_R = 1.25     # the handle's sphere: the tap target and the pin's front piece
PIECE_GAP = 0.2     # between the pieces of one pin
ICE_PLATE = 0.3     # the ice's collision piece: a plate behind the pin's tail
HANDLE_LAYER = 7
HOOK_LAYER = 8
DIRECTIONS = {      # move-out direction -> Euler angles turning local +y onto it
    (0, 1, 0): [0, 0, 0], (0, -1, 0): [180, 0, 0],
    (1, 0, 0): [0, 0, -90], (-1, 0, 0): [0, 0, 90],
    (0, 0, 1): [90, 0, 0], (0, 0, -1): [-90, 0, 0],
}
# (primary, outline); the outline is a deep shade: as the glow it keeps the faces' shading. A face
# turned to the light takes about 1.3 times its colour plus the glow, so the orange keeps its green
# part low: a lighter orange washes out there to the yellow's (255, 255, 30).
COLORS = [
    ("#E8453C", "#7A1A14"), ("#F26B1D", "#7A3000"), ("#F8E71C", "#6E6400"), ("#4CD964", "#1B6B2A"),
    ("#34AADC", "#0E4A70"), ("#5856D6", "#26246E"), ("#FF2D8E", "#7A0F42"), ("#8E8E93", "#3A3A40"),
]


# The buttons the back key presses on each panel (its way out, or the one that leads on): the first
# that takes presses. The clear screens lead on by their take button, then by the one after it.
BACK_BUTTONS = {"PausePanel": "Continue", "SharePanel": "Continue", "ShopPanel": "Back",
                "ClearPanel": ("Buttons/Get", "After/Go"), "ChallengeClearPanel": ("Buttons/Get", "After/Go"),
                "FailPanel": "Lose", "ChallengeFailPanel": "Back",
                "PinMoveOutPanel": "Cancel", "FreezePanel": "Cancel", "TimeUseUpPanel": "Cancel",
                "MoveUseUpPanel": "Cancel", "GiftPanel": "Lose", "SettingPanel": "Close", "RecordPanel": "Close"}


def set_back_buttons(scene):
    """Gives each panel of BACK_BUTTONS its backButtons (on its panel component)."""
    def walk(obj, path):
        here = f"{path}/{obj['name']}" if path else obj["name"]
        back = BACK_BUTTONS.get(obj.get("name"))
        panel = next((c for c in obj.get("components", []) if "Panel" in c["type"]), None)
        if back and panel is not None:
            panel["backButtons"] = [f"{here}/{b}" for b in ((back,) if isinstance(back, str) else back)]
        for child in obj.get("children", []):
            walk(child, here)
    for root in scene.get("objects", []):
        walk(root, "")


READABLE = re.compile(r"Scenes|Hooks|Meshes")  # written one field a line


def write(root, path, data):
    if path.startswith("Scenes/"):
        widget_look.raise_widgets(data)  # the engine's raised look for buttons, dialog boxes and read-outs
        set_back_buttons(data)
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1 if READABLE.search(path) else None,
                  separators=None if READABLE.search(path) else (",", ":"))
        f.write("\n")


# ---- materials and the colour table -------------------------------------------------------------

def materials(root):
    write(root, "Tugwick/Materials/PinDefault.json", {"shader": "Standard", "color": [1, 1, 1, 1],
                                                      "colors": {"_EmissionColor": [0, 0, 0, 1]}})
    write(root, "Tugwick/Materials/PinGlass.json", {"shader": "Transparent", "color": [1, 1, 1, 0.75],
                                                    "transparent": True, "colors": {"_EmissionColor": [0, 0, 0, 1]}})
    write(root, "Tugwick/Materials/PinWood.json", {"shader": "Standard", "color": [0.85, 0.7, 0.5, 1],
                                                   "colors": {"_EmissionColor": [0, 0, 0, 1]}})
    write(root, "Tugwick/Materials/Ice.json", {"shader": "Transparent", "color": [0.75, 0.92, 1, 0.55],
                                               "transparent": True})
    write(root, "Tugwick/Materials/IceWorn.json", {"shader": "Transparent", "color": [0.8, 0.94, 1, 0.45],
                                                   "transparent": True})
    write(root, "Tugwick/Materials/IceCracked.json", {"shader": "Transparent", "color": [0.88, 0.96, 1, 0.3],
                                                      "transparent": True})
    write(root, "Tugwick/Materials/IceCrack.json", {"shader": "Unlit", "color": [1, 1, 1, 1]})
    write(root, "Tugwick/ColorTable.json", {
        "name": "ColorHolder",
        "components": [{
            "type": "ColorHolder",
            "_pinColors": [{"_colorId": i, "_primaryColor": p, "_outlineColor": o} for i, (p, o) in enumerate(COLORS)],
            "_pinMaterials": [
                {"_materialId": 0, "_material": "Tugwick/Materials/PinDefault"},
                {"_materialId": 1, "_material": "Tugwick/Materials/PinGlass"},
                {"_materialId": 2, "_material": "Tugwick/Materials/PinWood"},
            ]}]})


# ---- hook templates -------------------------------------------------------------------------------

SHANK = 1.5         # diameter of a hook's round shank
HEAD_LEN = 2.8      # the barbed head at the front end: the end that leaves first
HEAD_W = 3.6
EYE = 2.6           # outer diameter of the eye at the tail
BARB_TILT = 38      # degrees the barb leans back from the shank


def hook_mesh(front, back):
    """What a hook looks like: a round shank, a barbed head at its front (the way it leaves) bent
    off to one side, and a ring-shaped eye at its tail. Seen from behind, the head's wide collar
    and its barb stand out around the thin shank, so a hook pointing away still shows its head.
    The parts are one combined mesh, shared by every hook of a length: one renderer a hook."""
    head_base = front - HEAD_LEN
    eye_centre = back + EYE / 2
    shank_back = eye_centre + EYE / 2 - 0.3
    # A hook is a few dozen pixels long on screen: its round parts in a few facets (164 triangles a
    # hook) read as round as finely made ones; the head and its collar turn in the same facets, and
    # the collar's shadow, inside the head's, is not drawn.
    return {"parts": [
        # The shank.
        {"mesh": "Meshes/cylinder@6", "position": [0, (head_base + 0.4 + shank_back) / 2, 0],
         "scale": [SHANK, (head_base + 0.4 - shank_back) / 2, SHANK]},
        # The head.
        {"mesh": "Meshes/cone@8", "position": [0, head_base, 0], "scale": [HEAD_W, HEAD_LEN, HEAD_W]},
        # The barb: a thin spike from the head's collar leaning back and out, the bend of the hook.
        {"mesh": "Meshes/cone@6", "position": [HEAD_W * 0.32, head_base + 0.25, 0], "rotation": [0, 0, 180 + BARB_TILT],
         "scale": [1.1, 2.4, 1.1]},
        # The collar.
        {"mesh": "Meshes/cylinder@8", "position": [0, head_base + 0.05, 0], "scale": [HEAD_W * 0.8, 0.15, HEAD_W * 0.8],
         "castShadows": False},
        # The eye stands across the shank's axis: a ring the shank runs into.
        {"mesh": "Meshes/torus@10", "position": [0, eye_centre, 0], "rotation": [90, 0, 0], "scale": [EYE, EYE * 1.4, EYE]},
    ]}


def hook_visual(length):
    return {"name": "Visual", "components": [{"type": "MeshRenderer", "mesh": f"Tugwick/Meshes/Pin{length}",
                                              "material": "Tugwick/Materials/PinDefault"}]}


HOOK_RENDERERS = ["Visual"]


def hook_ends(length):
    """The front (head) and back (tail) ends of a hook `length` cells long along local +y."""
    return (length - 1) * CELL + CELL / 2 - GAP, -CELL / 2 + GAP


def hook_template(length, stages):
    """A straight pin `length` cells long along local +y; its root is the centre of its first cell."""
    body_len = length * CELL - 2 * GAP
    mid = (length - 1) * CELL / 2
    front, back = hook_ends(length)
    part_front = front - 2 * HANDLE_R - PIECE_GAP
    part_len = part_front - back
    part_mid = (part_front + back) / 2
    controller = {"type": "HookController", "_meshRenderers": HOOK_RENDERERS,
                  "_pinFxController": ".", "_boundsPivots": ["PivotBack", "PivotFront"]}
    children = [
        hook_visual(length),
        # The collision pieces never overlap one another (a gap wider than the collision margins),
        # so a resting level has no contacts; pieces that do not move are not tested again.
        {"name": "Part", "layer": HOOK_LAYER,
         "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, part_mid, 0],
                         "size": [WIDTH, part_len, WIDTH]},
                        {"type": "HookPart", "_hookController": "."}]},
        {"name": "Handle", "position": [0, front - HANDLE_R, 0],
         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": HANDLE_R},
                        {"type": "CapsuleCollider", "enabled": False, "isTrigger": True, "radius": 0.6, "height": 2.4},
                        {"type": "HookPart", "_hookController": "."},
                        {"type": "HookHandle", "_hookController": ".", "_collider": "Handle",
                         "_additionalCollider": "Handle"}]},
        {"name": "PivotBack", "position": [0, -CELL / 2 + GAP, 0]},
        {"name": "PivotFront", "position": [0, front, 0]},
        {"name": "Trail", "position": [0, -CELL / 2 + GAP, 0],
         "components": [{"type": "TrailRenderer", "time": 0.35, "width": 2.0, "endWidth": 0.2, "emitting": False}]},
    ]
    children.append(pick_area())
    fx = {"type": "PinFXController", "trails": ["Trail"], "hookController": "."}
    if stages:
        controller["_frozen"] = True
        controller["_iceBlock"] = "Ice"
        stage_objects = [ice_stage(s, stages, mid, body_len) for s in range(stages)]
        children.append({
            "name": "Ice", "layer": HOOK_LAYER,
            "components": [{"type": "BoxCollider", "isTrigger": True,
                            "center": [0, back - PIECE_GAP - ICE_PLATE / 2, 0], "size": [ICE, ICE_PLATE, ICE]},
                           {"type": "HookPart", "_hookController": ".", "_isIce": True},
                           {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "burstCount": 12},
                           {"type": "IceBlock", "_brakeEffect": "Ice", "_collider": "Ice", "_hookPart": "Ice",
                            "_stages": [f"Ice/Stage{s + 1}" for s in range(stages)]}],
            "children": stage_objects})
    name = f"Pin{length}" + (f"_Ice{stages}" if stages else "")
    return name, {"name": name, "components": [controller, fx], "children": children}


def ice_stage(s, stages, mid, body_len):
    """Stage `s` of `stages` of a hook's ice: each hit leaves less ice (thinner, clearer) and more
    cracks (white slivers across its faces), so every stage looks its own."""
    worn = s / (stages - 1) if stages > 1 else 0.0
    width = ICE - 0.55 * worn
    length = body_len + 0.8 - 1.2 * worn
    cracks = []
    for k in range(s * 4 + (2 if s else 0)):
        # Slivers laid on the four long faces in turn, each at its own angle and height.
        face = k % 4
        along = ((k * 0.37) % 1 - 0.5) * length * 0.8
        tilt = 35 + (k * 53) % 110
        out = width / 2 + 0.02
        cracks.append({"name": f"Crack{k}",
                       "position": [[out, along, 0], [-out, along, 0], [0, along, out], [0, along, -out]][face],
                       "rotation": [tilt, 0, 0] if face < 2 else [0, 0, tilt],
                       "scale": [0.14, min(length * 0.6, 2.6 + k % 3), 0.14],
                       "components": [{"type": "MeshRenderer", "mesh": "Meshes/box",
                                       "material": "Tugwick/Materials/IceCrack"}]})
    material = "Ice" if s == 0 else ("IceWorn" if s < stages - 1 else "IceCracked")
    return {"name": f"Stage{s + 1}", "active": s == 0, "position": [0, mid, 0], "children": [
        {"name": "Block", "scale": [width, length, width],
         "components": [{"type": "MeshRenderer", "mesh": "Meshes/box", "material": "Tugwick/Materials/" + material}]},
    ] + cracks}


def pick_area():
    """The press target of the whole hook: a box on the handle layer that fits itself around the
    hook's meshes when it wakes; it takes no part in contacts (ray casts and queries only)."""
    return {"name": "Pick", "layer": HANDLE_LAYER,
            "components": [{"type": "BoxCollider", "contacts": False},
                           {"type": "HookPickArea", "_collider": "Pick", "_hookController": "."}]}


def hook_templates(root):
    for length in (1, 2, 3):
        for stages in (0, 1, 2, 3):
            name, tpl = hook_template(length, stages)
            write(root, f"Tugwick/Hooks/{name}.json", tpl)
        write(root, f"Tugwick/Meshes/Pin{length}.json", hook_mesh(*hook_ends(length)))


# ---- levels ---------------------------------------------------------------------------------------

class Grid:
    def __init__(self, size):
        self.size = size
        self.owner = {}

    def inside(self, c):
        return all(0 <= v < s for v, s in zip(c, self.size))

    def cells(self, start, d, length):
        return [tuple(start[i] + d[i] * j for i in range(3)) for j in range(length)]

    def sweep(self, start, d, length):
        c = tuple(start[i] + d[i] * length for i in range(3))
        while self.inside(c):
            yield c
            c = tuple(c[i] + d[i] for i in range(3))

    def fits(self, start, d, length):
        cells = self.cells(start, d, length)
        if not all(self.inside(c) and c not in self.owner for c in cells):
            return False
        return not any(c in self.owner for c in self.sweep(start, d, length))


def hook_count(level, levels):
    t = (level - 1) / max(1, levels - 1)
    return int(round(4 + 148 * t ** 1.35))


def make_level(level, levels, rng):
    n = hook_count(level, levels)
    side = max(3, math.ceil((n * 1.9 / 0.32) ** (1 / 3)))
    size = (side, max(3, side - 1), side)
    grid = Grid(size)
    frozen_share = 0.0 if level < 3 else min(0.12, 0.04 + level * 0.001)
    placed = []  # in placement order (the reverse of a removal order)
    dirs = list(DIRECTIONS)
    tries = 0
    while len(placed) < n and tries < 40000:
        tries += 1
        length = rng.choice((1, 2, 2, 3, 3)) if n > 6 else rng.choice((2, 3))
        d = rng.choice(dirs)
        start = tuple(rng.randrange(s) for s in size)
        if not grid.fits(start, d, length):
            continue
        hook = {"start": start, "dir": d, "length": length, "stages": 0}
        placed.append(hook)
        for c in grid.cells(start, d, length):
            grid.owner[c] = len(placed) - 1
        if len(placed) < n and rng.random() < frozen_share:
            # The frozen hook sits on this hook's sweep, pointing the same way.
            ray = list(grid.sweep(start, d, length))
            options = [(j, fl) for fl in (1, 2) for j in range(len(ray) - fl + 1)]
            if options:
                j, fl = rng.choice(options)
                fstart = ray[j]
                if grid.fits(fstart, d, fl):
                    stages = rng.choice((1, 1, 2, 2, 2, 3)) if level > 20 else rng.choice((1, 2))
                    placed.append({"start": fstart, "dir": d, "length": fl, "stages": stages})
                    for c in grid.cells(fstart, d, fl):
                        grid.owner[c] = len(placed) - 1
    if len(placed) < n:
        raise SystemExit(f"level {level}: only {len(placed)} of {n} hooks fit")
    return size, placed


# ---- level look: colours that tell neighbours apart, and a tilt that shows depth --------------

def hook_cells(h):
    return [tuple(h["start"][k] + h["dir"][k] * j for k in range(3)) for j in range(h["length"])]


def neighbour_colors(placed, preferred):
    """One colour per hook (indices into COLORS), starting from the randomly preferred ones:
    hooks in face-adjacent cells never share a colour while another is free, hooks that meet at
    an edge or a corner avoid it when they can, and the colours used least so far go first."""
    owner = {}
    for i, h in enumerate(placed):
        for c in hook_cells(h):
            owner[c] = i
    colors = []
    for i, h in enumerate(placed):
        touching, near = set(), set()
        for c in hook_cells(h):
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    for dz in (-1, 0, 1):
                        j = owner.get((c[0] + dx, c[1] + dy, c[2] + dz))
                        if j is None or j >= i:
                            continue
                        (touching if abs(dx) + abs(dy) + abs(dz) == 1 else near).add(colors[j])
        order = [(preferred[i] + k) % len(COLORS) for k in range(len(COLORS))]
        free = [c for c in order if c not in touching] or order
        colors.append(min(free, key=lambda c: (c in near, colors.count(c), order.index(c))))
    return colors


FRAMING_TILT = 28   # degrees the tangle tips towards the camera


def _axis_angle(axis, deg):
    a = math.radians(deg) / 2
    return (axis[0] * math.sin(a), axis[1] * math.sin(a), axis[2] * math.sin(a), math.cos(a))


def _mul(p, q):
    x1, y1, z1, w1 = p
    x2, y2, z2, w2 = q
    return (w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2, w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
            w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2, w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2)


def _rotate(q, v):
    x, y, z, w = _mul(_mul(q, (v[0], v[1], v[2], 0)), (-q[0], -q[1], -q[2], q[3]))
    return (x, y, z)


def _cube_turns():
    """The 24 turns that map the level's grid onto itself (every axis onto an axis), as
    quaternions, the identity first."""
    turns, seen = [], set()
    for a in range(4):
        for b in range(4):
            for c in range(4):
                q = _mul(_mul(_axis_angle((1, 0, 0), 90 * a), _axis_angle((0, 1, 0), 90 * b)),
                         _axis_angle((0, 0, 1), 90 * c))
                key = tuple(tuple(round(v) for v in _rotate(q, axis)) for axis in ((1, 0, 0), (0, 1, 0)))
                if key not in seen:
                    seen.add(key)
                    turns.append(q)
    return turns


CUBE_TURNS = _cube_turns()


def _framing_quaternion(turn):
    """The framing tilt after `turn` (an index into CUBE_TURNS) of the level's grid."""
    tilt = _mul(_mul(_axis_angle((0, 1, 0), 45), _axis_angle((1, 0, 0), -FRAMING_TILT)), _axis_angle((0, 1, 0), -45))
    return _mul(tilt, CUBE_TURNS[turn])


def framing_rotation(turn=0):
    """Euler angles of a level root (the engine's order: q = Ry * Rx * Rz) that tip its top
    towards the level camera, which looks at it from 45 degrees around the vertical axis; the
    grid keeps its corner towards the camera, so its three axes run three ways on screen. The
    grid is first turned by CUBE_TURNS[turn] (axes onto axes)."""
    x, y, z, w = _framing_quaternion(turn)
    ex = math.degrees(math.asin(max(-1.0, min(1.0, 2 * (w * x - y * z)))))
    ey = math.degrees(math.atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)))
    ez = math.degrees(math.atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)))
    return [round(ex, 4), round(ey, 4), round(ez, 4)]


# From the level towards the level camera (the rig turned 45 degrees about y, the camera behind
# it and a little above).
TOWARDS_CAMERA = (-0.7064, 0.0545, -0.7064)


def facing_turn(placed):
    """The turn of the level's grid (axes onto axes) that shows the most heads at the first view:
    the fewest hooks pointing away from the camera (their heads behind their own shanks), then the
    most facing it; the first such turn."""
    def score(turn):
        q = _framing_quaternion(turn)
        dots = [sum(a * b for a, b in zip(_rotate(q, h["dir"]), TOWARDS_CAMERA)) for h in placed]
        return (sum(d < -0.3 for d in dots), round(-sum(dots), 6), turn)
    return min(range(len(CUBE_TURNS)), key=score)


def level_template(level, levels, rng, tutorial_count):
    size, placed = make_level(level, levels, rng)
    centre = [(s - 1) * CELL / 2 for s in size]
    material_overrides = level >= 8
    children = []
    preferred = []
    for i, h in enumerate(placed):
        preferred.append(rng.randrange(8))
        if material_overrides:
            h["material"] = rng.randrange(3) if rng.random() < 0.08 else None
    colors = neighbour_colors(placed, preferred)
    for i, h in enumerate(placed):
        name = f"H{i:03d}"
        tpl = f"Tugwick/Hooks/Pin{h['length']}" + (f"_Ice{h['stages']}" if h["stages"] else "")
        pos = [round(h["start"][k] * CELL - centre[k], 3) for k in range(3)]
        controller = {"type": "HookController"}
        color = colors[i]
        if color:
            controller["_isColorOverrided"] = True
            controller["_overrideColor"] = color
        if h.get("material") is not None:
            controller["_materialOverrided"] = True
            controller["_overridedMaterial"] = h["material"]
        child = {"name": name, "template": tpl, "position": pos, "rotation": DIRECTIONS[h["dir"]]}
        if len(controller) > 1:
            child["components"] = [controller]
        children.append(child)
    # Tutorial hooks: the first hooks of the removal order that are not frozen.
    tutorial = [f"H{i:03d}" for i in reversed(range(len(placed))) if not placed[i]["stages"]][:tutorial_count]
    # Moves a perfect player needs: one per plain hook, one per ice stage plus the pull itself.
    needed = sum(1 + h["stages"] for h in placed)
    return {"name": f"Level{level:03d}", "rotation": framing_rotation(facing_turn(placed)),
            "components": [{"type": "TugwickLevel", "_tutorialHooks": tutorial}],
            "children": children}, needed


def described_level(name, level, levels, rng, tutorial_count):
    """The same kind of level written as hook records for the level initializer."""
    size, placed = make_level(level, levels, rng)
    centre = [(s - 1) * CELL / 2 for s in size]
    order = [i for i in reversed(range(len(placed))) if not placed[i]["stages"]][:tutorial_count]
    records = []
    colors = neighbour_colors(placed, [rng.randrange(8) for _ in placed])
    for i, h in enumerate(placed):
        tpl = f"res:Tugwick/Hooks/Pin{h['length']}" + (f"_Ice{h['stages']}" if h["stages"] else "")
        records.append({
            "prototypeTemplate": tpl,
            "localPosition": [round(h["start"][k] * CELL - centre[k], 3) for k in range(3)],
            "localRotation": DIRECTIONS[h["dir"]],
            "isColorOverrided": True, "overrideColor": colors[i],
            "isFrozen": bool(h["stages"]),
            "tutorialIndex": order.index(i) if i in order else -1})
    return {"name": name, "rotation": framing_rotation(facing_turn(placed)), "components": [{"type": "TugwickLevel"},
                                         {"type": "LevelInitInfo", "tugwickLevel": ".", "hookInitInfos": records}]}


def levels_and_config(root, count, rng):
    configs = []
    for level in range(1, count + 1):
        tpl, needed = level_template(level, count, rng, tutorial_count=3 if level <= 2 else 0)
        write(root, f"Tugwick/Levels/level{level:03d}.json", tpl)
        material = 1 if level % 5 == 0 else (2 if level % 7 == 0 else 0)
        moves = 0 if level % 4 else needed + 2 + level // 10  # most levels: computed from the hooks
        configs.append({"name": f"Level{level:03d}", "moves": moves, "pinMaterialId": material, "isTarget": False})
    write(root, "Tugwick/GameConfig.json", {"levelConfigs": configs, "hintedLevels": "1,2"})
    write(root, "Tugwick/Challenge/challenge1.json", described_level("Challenge1", 6, count, rng, 2))
    write(root, "Tugwick/Challenge/challenge2.json",
          framed_for_fixed_camera(root, level_template(40, count, rng, 0)[0], CHALLENGE_CAMERA))


# The second challenge level is shown from a fixed camera position (ForceSetCameraPosStrategy): the
# camera stands there looking along the rig's turn of 45 degrees about y.
CHALLENGE_CAMERA = (-440.0, 70.0, -400.0)


def framed_for_fixed_camera(root, tpl, camera):
    """Moves a level template so that the fixed camera frames it as the game frames any level:
    the box of the hooks' bounds pivots centred 6 units below the line of sight, as far away as
    the framing rule puts the camera (the box's diagonal over sin(fov / 2), at least 103.5)."""
    points = []
    for child in tpl["children"]:
        with open(os.path.join(root, child["template"] + ".json"), encoding="utf-8") as f:
            hook = json.load(f)
        controller = next(c for c in hook["components"] if c["type"] == "HookController")
        by_name = {c["name"]: c for c in hook["children"]}
        ax, ay, az = (math.radians(a) for a in child["rotation"])
        for pivot in controller["_boundsPivots"]:
            x, y, z = by_name[pivot].get("position", [0, 0, 0])
            # Euler angles turn z, then x, then y; each hook turns about one axis only.
            x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
            y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
            x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
            points.append([child["position"][0] + x, child["position"][1] + y, child["position"][2] + z])
    lo = [min(p[k] for p in points) for k in range(3)]
    hi = [max(p[k] for p in points) for k in range(3)]
    centre = [(a + b) / 2 for a, b in zip(lo, hi)]
    size = [max(0.2, b - a) for a, b in zip(lo, hi)]
    d = max(103.5, math.hypot(size[0], size[2]) / math.sin(math.radians(35 / 2)))
    s45 = math.sin(math.radians(45))
    target = [camera[0] + d * s45, camera[1] - 6, camera[2] + d * s45]
    tpl["position"] = [round(target[k] - centre[k], 3) for k in range(3)]
    return tpl


# ---- scenes -----------------------------------------------------------------------------------------

def finger_png(root):
    """The tutorial hand: a hand pointing up with its index finger, outlined, its fingertip at
    (58, 8) of the 128 x 160 picture (TutorialController puts the fingertip on the hook)."""
    from tugwick_raster import Picture, hex_color
    p = Picture(128, 160)
    skin, line, cuff = hex_color("#FFDDBF"), hex_color("#5A3626"), hex_color("#4FA3E3")

    def hand(grow, c):
        p.stroke([(58, 22), (58, 86)], 26 + grow, c)              # the index finger
        p.rounded_rect(34 - grow / 2, 70 - grow / 2, 108 + grow / 2, 138 + grow / 2, 22, c)  # the fist
        p.stroke([(44, 108), (24, 84)], 22 + grow, c)             # the thumb
        for x, y in ((80, 80), (94, 86), (104, 96)):               # the folded fingers' knuckles
            p.circle(x, y, 12 + grow / 2, c)
    hand(8, line)
    hand(0, skin)
    for x0, y0, x1, y1 in ((72, 92, 72, 120), (88, 96, 88, 122)):   # the folded fingers' lines
        p.stroke([(x0, y0), (x1, y1)], 3, line)
    p.rounded_rect(38, 134, 104, 156, 8, line)
    p.rounded_rect(42, 137, 100, 153, 6, cuff)
    p.save(os.path.join(root, "Tugwick/Sprites/finger.png"))


def services():
    """The objects every Tugwick scene holds; the first of each kind lives on across scene loads."""
    return [
        {"name": "GameDataManager", "components": [{"type": "GameDataManager"}]},
        {"name": "GameConfigHolder", "components": [{
            "type": "GameConfigHolder",
            "levelGameConfig": {"adCountCount": 30, "getCoinCount": 10, "addRewardProgressPerLevel": 0.25,
                                "coinGift": 100, "maxPinMoveOutChance": 3, "pinMoveOutCount": 3},
            "challengeConfig": {"adCountCount": 30, "getCoinCount": 10, "addRewardProgressPerLevel": 0.25,
                                "coinGift": 100, "maxPinMoveOutChance": 2, "pinMoveOutCount": 3,
                                "firstLevel": "res:Tugwick/Challenge/challenge1",
                                "secondLevel": "res:Tugwick/Challenge/challenge2",
                                "secondLevelMoves": 80, "leftSecond": 180, "maxAddTimeChance": 2, "addSecond": 30,
                                "maxAddMoveChance": 2, "addMove": 10, "maxFreezeChance": 1, "freezeSecond": 20},
            "shopADCoinCount": 100, "shopRandomUnlockNeedCoinCount": 500}]},
        {"name": "GameAudioManager", "components": [{"type": "GameAudioManager", "initSoundCount": 4,
                                                     **audio_clips("GameAudioManager")}]},
        {"name": "GlokenAudioManager", "components": [{"type": "GlokenAudioManager", "initSoundCount": 2,
                                                       **audio_clips("GlokenAudioManager")}]},
        {"name": "VibrationManager", "components": [{"type": "Tugwick.VibrationManager"}]},
        {"name": "LevelLoader", "components": [{"type": "LevelLoader"}]},
    ]


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def label(name, text, r, size=48, color="#FFFFFF", bold=True):
    return {"name": name, "rect": r, "components": [{"type": "Text", "text": text, "fontSize": size, "bold": bold,
                                                     "alignment": "MiddleCenter", "color": color}]}


def canvas(name, order, children, extra=()):
    return {"name": name, "rect": {},
            "components": [{"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": 1, "matchWidthOrHeight": 0.5}]
            + list(extra), "children": children}


def loading_bar():
    bar = lambda name, y, color: {
        "name": name, "rect": rect((0.15, 0), (0.85, 0), (0, y), (0, 36)),
        "components": [{"type": "Image", "color": "#00000055"},
                       {"type": "Slider", "fillRect": f"LoadingBar/{name}/Fill", "interactable": False}],
        "children": [{"name": "Fill", "rect": rect((0, 0), (1, 1)), "components": [{"type": "Image", "color": color}]}]}
    return canvas("LoadingBar", 100, [
        {"name": "Background", "rect": rect((0, 0), (1, 1)), "components": [{"type": "Image", "color": "#2B3A67"}]},
        label("Title", "Tugwick", rect((0, 0.5), (1, 0.5), (0, 200), (0, 200)), 120),
        bar("Progress", 420, "#FFD23F"),
        bar("Auto", 360, "#8FB8DE"),
        # Off until the remote switches are in; the rights-holder notice replaces this text
        # outside audit mode.
        dict(label("Author", "抵制不良游戏 拒绝盗版游戏 注意自我保护 谨防受骗上当",
                   rect((0, 0), (1, 0), (0, 120), (0, 80)), 30, "#DDDDDD", False), active=False),
        dict(label("Error", "", rect((0, 0.5), (1, 0.5), (0, -60), (0, 120)), 44, "#FF8A80"), active=False),
    ], [{"type": "LoadingBar", "authorText": "LoadingBar/Author", "loadingBar": "LoadingBar/Progress",
         "autoLoadingBar": "LoadingBar/Auto", "errorText": "LoadingBar/Error"}])


def hud():
    top = {"name": "TopBar", "rect": rect((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1)),
           "components": [{"type": "Image", "color": "#00000040"}],
           "children": [label("Level", "关卡 1", rect((0, 0), (0.5, 1), (0, 0), (0, 0)), 60),
                        screens.moves_chip(rect((0.75, 0.5), (0.75, 0.5), (0, 0), (260, 170)))]}
    return canvas("Canvas", 10, [
        top,
        screens.round_button("Restart", "↻", "重来", rect((0, 0), (0, 0), (150, 160), (220, 220)), screens.SKY),
        screens.round_button("PinHelp", "📌", "拔针", rect((1, 0), (1, 0), (-150, 160), (220, 220)), "#9BC53D"),
    ] + level_menu_widgets("Canvas") + screens.level_hud_children(add_moves=5),
        [{"type": "Tugwick.UI.LevelUIManager", "levelIDText": "Canvas/TopBar/Level",
          "leftMoveText": "Canvas/TopBar/MovesChip/Moves",
         "restartBtn": "Canvas/Restart", "pinMoveOutBtn": "Canvas/PinHelp", "clearPanel": "Canvas/ClearPanel",
         "failPanel": "Canvas/FailPanel", "pinMoveOutPanel": "Canvas/PinMoveOutPanel",
         **level_menu_fields("Canvas")}])


def level_scene(canvas):
    return {"objects": services() + menu_services() + level_look() + [
        loading_bar(),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        canvas,
        {"name": "ColorHolder", "template": "Tugwick/ColorTable"},
        {"name": "CameraRig", "components": [{"type": "CameraController", "gameCamera": "CameraRig/Main Camera"}],
         "children": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -110],
                       "components": [{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 1,
                                       "farClipPlane": 2000, "clearFlags": 1,
                                       "backgroundColor": "#2B3A67", "backgroundColorBottom": "#8FB8DE"}]}]},
        {"name": "GameSpace"},
        {"name": "LevelADManager", "components": [{"type": "PlatformSDK.LevelADManager"}]},
        {"name": "Tutorial",
         "components": [{"type": "TutorialController", "_tutorialElement": "Tutorial/Finger",
                         "gameCamera": "CameraRig/Main Camera", "distance": 30}],
         "children": [{"name": "Finger", "active": False,
                       "components": [{"type": "TutorialElement", "_tutorialSprite": "Tutorial/Finger/Hand",
                                       "_tutorialTransform": "Tutorial/Finger/Hand"}],
                       # The hand's fingertip on the hook (the picture's centre is below and left of it).
                       "children": [{"name": "Hand", "position": [0.07, -0.86, 0], "scale": [1.2, 1.2, 1.2],
                                     "components": [{"type": "SpriteRenderer", "sprite": "Tugwick/Sprites/finger",
                                                     "faceCamera": True, "sortingOrder": 10}]}]}]},
        {"name": "GameController",
         "components": [{"type": "GameController", "gameSpace": "GameSpace", "inputController": "GameController",
                         "cameraController": "CameraRig", "tutorialController": "Tutorial"},
                        {"type": "InputController", "rotateStrategy": {"sensitive": 0.5},
                         "fovStrategy": {"sensitive": 0.05, "wheelSensitive": 2, "minFov": 20, "maxFov": 60}}]},
    ]}


# ---- menu art: digits, signs, coin, icons, skin thumbnails (drawn by tools/tugwick_raster.py) ---

SPRITES = "Tugwick/Sprites"
INK = "#3A2E5F"        # the dark ink of labels and outlines
PAPER = "#FFF8E7"      # panel paper


def glyph_strokes(ch):
    """Strokes of a digit or of the minutes / seconds signs (分, 秒) in a unit box, y down."""
    from tugwick_raster import arc
    digits = {
        "0": [arc(0.5, 0.5, 0.3, 0, 360, 28, ry=0.38)],
        "1": [[(0.3, 0.26), (0.55, 0.12), (0.55, 0.88)]],
        "2": [arc(0.5, 0.33, 0.27, 190, 360, 12, ry=0.22) + [(0.7, 0.55), (0.22, 0.88), (0.8, 0.88)]],
        "3": [arc(0.49, 0.3, 0.24, 200, 450, 16, ry=0.18), arc(0.49, 0.66, 0.28, 270, 520, 16, ry=0.22)],
        "4": [[(0.66, 0.88), (0.66, 0.12), (0.16, 0.64), (0.84, 0.64)]],
        "5": [[(0.76, 0.12), (0.3, 0.12), (0.26, 0.45)] + arc(0.5, 0.64, 0.28, 215, 490, 18, ry=0.24)],
        "6": [[(0.7, 0.14), (0.46, 0.24), (0.3, 0.44), (0.24, 0.64)], arc(0.5, 0.65, 0.26, 0, 360, 24, ry=0.23)],
        "7": [[(0.2, 0.12), (0.8, 0.12), (0.42, 0.88)]],
        "8": [arc(0.5, 0.3, 0.21, 0, 360, 22, ry=0.18), arc(0.5, 0.68, 0.26, 0, 360, 24, ry=0.2)],
        "9": [arc(0.5, 0.35, 0.26, 0, 360, 24, ry=0.23), [(0.76, 0.36), (0.7, 0.56), (0.54, 0.76), (0.3, 0.86)]],
        "minute": [[(0.42, 0.1), (0.1, 0.44)], [(0.58, 0.1), (0.9, 0.42)],
                   [(0.24, 0.52), (0.76, 0.52), (0.72, 0.82), (0.62, 0.92), (0.5, 0.88)],
                   [(0.48, 0.52), (0.44, 0.72), (0.2, 0.92)]],
        "second": [[(0.38, 0.08), (0.1, 0.17)], [(0.05, 0.36), (0.45, 0.36)], [(0.25, 0.15), (0.25, 0.94)],
                   [(0.24, 0.42), (0.05, 0.74)], [(0.27, 0.48), (0.43, 0.62)],
                   [(0.73, 0.07), (0.73, 0.52)], [(0.6, 0.2), (0.53, 0.4)], [(0.86, 0.2), (0.95, 0.38)],
                   [(0.95, 0.52), (0.76, 0.8), (0.48, 0.95)]],
        "dash": [[(0.2, 0.5), (0.8, 0.5)]],
    }
    return digits[ch]


def glyph_picture(chars, w, h, stroke):
    """White strokes with a dark outline; several glyphs side by side share the width."""
    from tugwick_raster import Picture, hex_color
    p = Picture(w, h)
    outline = 7
    pad = outline / 2 + 2
    cell = (w - 2 * pad) / len(chars)
    strokes = []
    for k, ch in enumerate(chars):
        for s in glyph_strokes(ch):
            strokes.append([(pad + cell * (k + x), pad + y * (h - 2 * pad)) for x, y in s])
    for s in strokes:
        p.stroke(s, stroke + outline, hex_color(INK))
    for s in strokes:
        p.stroke(s, stroke, hex_color("#FFFFFF"))
    return p


def coin_picture(size=96):
    from tugwick_raster import Picture, hex_color, shade
    p = Picture(size, size)
    c = size / 2
    gold = hex_color("#FFC83D")
    p.circle(c, c + 3, c - 4, hex_color("#B87A0F"))
    p.circle(c, c, c - 4, gold)
    p.ring(c, c, c - 14, 5, shade(gold, 0.8))
    star = [(c + (20 if k % 2 == 0 else 8.5) * math.sin(math.radians(36 * k)),
             c - (20 if k % 2 == 0 else 8.5) * math.cos(math.radians(36 * k))) for k in range(10)]
    p.polygon(star, shade(gold, 0.8))
    p.circle(c - 18, c - 20, 6, hex_color("#FFF3C4", 0.9))
    return p


def check_picture(size=84):
    from tugwick_raster import Picture, hex_color
    p = Picture(size, size)
    c = size / 2
    p.circle(c, c, c - 3, hex_color("#FFFFFF"))
    p.circle(c, c, c - 8, hex_color("#34C759"))
    p.stroke([(c - 17, c + 1), (c - 5, c + 13), (c + 18, c - 12)], 9, hex_color("#FFFFFF"))
    return p


def toggle_picture(on, w=180, h=90):
    from tugwick_raster import Picture, hex_color
    p = Picture(w, h)
    r = h / 2 - 4
    p.rounded_rect(4, 4, w - 4, h - 4, r, hex_color("#4CD964" if on else "#C7C7CC"))
    knob_x = w - 4 - r if on else 4 + r
    p.circle(knob_x, h / 2 + 2, r - 6, hex_color("#00000030"))
    p.circle(knob_x, h / 2, r - 6, hex_color("#FFFFFF"))
    return p


def rounded_picture(w, h, radius, color="#FFFFFF", border=None):
    """A rounded rectangle (with `border`: only its frame that wide), drawn at half size: widgets
    stretch it back to their rectangle of w x h canvas units."""
    from tugwick_raster import Picture, hex_color
    sw, sh, r = w // 2, h // 2, radius / 2
    p = Picture(sw, sh)
    if not border:
        p.rounded_rect(0, 0, sw, sh, r, hex_color(color))
        return p
    b = border / 2
    cx, cy, hx, hy = sw / 2, sh / 2, sw / 2 - b / 2 - 1, sh / 2 - b / 2 - 1

    def ring(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return abs(math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r) - b / 2
    p.shape(ring, (0, 0, sw, sh), hex_color(color))
    return p


def share_picture(idea, size=240):
    """The share button's picture: a life ring (asking for help) or a trophy (bragging)."""
    from tugwick_raster import Picture, hex_color
    p = Picture(size, size)
    c = size / 2
    p.circle(c, c, c - 6, hex_color("#5AC8FA" if idea == "help" else "#FF9F1C"))
    if idea == "help":
        p.ring(c, c, 62, 40, hex_color("#FFFFFF"))
        for a in (45, 135, 225, 315):
            x, y = c + 62 * math.cos(math.radians(a)), c + 62 * math.sin(math.radians(a))
            p.circle(x, y, 16, hex_color("#FF3B30"))
    else:
        gold = hex_color("#FFE066")
        p.rounded_rect(c - 55, c - 70, c + 55, c + 10, 30, gold)
        p.ring(c - 60, c - 40, 22, 10, gold)
        p.ring(c + 60, c - 40, 22, 10, gold)
        p.rounded_rect(c - 12, c + 5, c + 12, c + 45, 4, gold)
        p.rounded_rect(c - 45, c + 40, c + 45, c + 62, 8, gold)
        p.polygon([(c, c - 58), (c + 9, c - 38), (c + 30, c - 36), (c + 14, c - 22), (c + 19, c - 1),
                   (c, c - 12), (c - 19, c - 1), (c - 14, c - 22), (c - 30, c - 36), (c - 9, c - 38)],
                  hex_color("#FF9F1C"))
    return p


def menu_art(root):
    """Every picture of the menu, the shop and the small panels."""
    path = lambda name: os.path.join(root, SPRITES, name + ".png")
    for d in "0123456789":
        glyph_picture([d], 56, 80, 9).save(path(f"Digits/{d}"))
    glyph_picture(["minute"], 80, 80, 7).save(path("Digits/minute"))
    glyph_picture(["second"], 80, 80, 7).save(path("Digits/second"))
    glyph_picture(["dash", "minute", "dash", "second"], 300, 80, 7).save(path("Digits/none"))
    coin_picture().save(path("coin"))
    check_picture().save(path("check"))
    toggle_picture(True).save(path("toggle_on"))
    toggle_picture(False).save(path("toggle_off"))
    share_picture("help").save(path("share_help"))
    share_picture("brag").save(path("share_brag"))
    for (w, h, r) in ROUNDED:
        rounded_picture(w, h, r).save(path(f"UI/round_{w}x{h}"))
    rounded_picture(270, 270, 36, border=14).save(path("UI/frame_270x270"))


ROUNDED = [(980, 1560, 60), (860, 900, 60), (820, 760, 60), (700, 190, 60), (280, 230, 50),
           (420, 150, 50), (560, 140, 50), (270, 270, 36), (200, 72, 30), (330, 110, 54),
           (120, 120, 40), (110, 110, 40)]


def round_sprite(w, h):
    assert any((w, h) == (rw, rh) for rw, rh, _ in ROUNDED), (w, h)
    return f"{SPRITES}/UI/round_{w}x{h}"


# ---- skins ----------------------------------------------------------------------------------------

SKINS = [  # key, sky top, sky bottom, ground, light, ambient
    ("sky", "#2B3A67", "#8FB8DE", "#C8D2E0", "#FFFFFF", "#5E5E6C"),
    ("sunset", "#3B1C4A", "#F29A64", "#6B4868", "#FFD2AE", "#806070"),
    ("forest", "#17402E", "#9AD18A", "#5E8C3A", "#FFF6DC", "#5E7A62"),
    ("ocean", "#04243F", "#2391B8", "#E3CC94", "#D2F0FF", "#3F6A86"),
    ("sakura", "#E97AA5", "#FFE4EE", "#F6D3DF", "#FFF2F6", "#8A6E78"),
    ("desert", "#3F86C4", "#F8DCAE", "#D9A85F", "#FFE8C0", "#8A7058"),
    ("night", "#070A24", "#2E3478", "#3C4276", "#C4D0FF", "#3A3F6A"),
    ("glacier", "#6FA8DF", "#EAF7FF", "#DDEBF5", "#EAF6FF", "#74889E"),
    ("lava", "#170808", "#9A3216", "#3E2C2A", "#FFC58A", "#6A3A2E"),
]


LIGHT_ELEVATION = 62  # degrees the level light looks down


def floor_albedo(ground, light, ambient):
    """The floor material's colour that the level light shows as `ground` on the floor's top, as
    the thumbnail draws it: the top takes the ambient and the light (at its elevation) on top of
    its own colour, which would wash a light floor out to the light's tint."""
    from tugwick_raster import hex_color
    lit = math.sin(math.radians(LIGHT_ELEVATION))
    g, l, a = hex_color(ground), hex_color(light), hex_color(ambient)
    return "#" + "".join(f"{round(255 * min(1.0, g[k] / (a[k] + l[k] * lit))):02X}" for k in range(3))


def thumb_picture(sky_top, sky_bottom, ground, light, size=230):
    """A skin's thumbnail with rounded corners: its sky, its floor with a shadow, and three hooks
    in its light."""
    from tugwick_raster import Picture, hex_color, mix, shade
    p = Picture(size, size)
    top, bottom = hex_color(sky_top), hex_color(sky_bottom)
    p.rounded_rect(0, 0, size, size, 28, lambda x, y: mix(top, bottom, y / size))
    g = hex_color(ground)
    cx, gy = size / 2, size * 0.78
    p.ellipse(cx, gy + 12, size * 0.42, size * 0.12, shade(g, 0.7))
    p.ellipse(cx, gy, size * 0.42, size * 0.12, g)
    p.ellipse(cx + 8, gy - 2, size * 0.22, size * 0.05, hex_color("#00000040"))
    tint = hex_color(light)
    for (x0, y0, x1, y1, col) in [(0.3, 0.66, 0.3, 0.3, "#E8453C"), (0.36, 0.5, 0.74, 0.38, "#34AADC"),
                                  (0.62, 0.7, 0.46, 0.52, "#F5A623")]:
        c = mix(hex_color(col), tint, 0.25)
        ax, ay, bx, by = x0 * size, y0 * size, x1 * size, y1 * size
        p.stroke([(ax, ay), (bx, by)], 14, shade(c, 0.75))
        p.stroke([(ax, ay), (bx, by)], 9, c)
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        p.polygon([(bx + ux * 16, by + uy * 16), (bx - uy * 12, by + ux * 12), (bx + uy * 12, by - ux * 12)], c)
    return p


SKIN_PACKAGES = "Tugwick/SkinPackages"  # one folder per skin, packed at build time into Skins/<key>.zip


def skins(root):
    """The skins: a thumbnail and the sky, floor and light of each; the first is owned from the start
    and its look is part of the content (every other skin falls back to it). The others ship as
    asset packages: their parts go to a folder of their own, which the build packs."""
    entries = []
    for i, (key, top, bottom, ground, light, ambient) in enumerate(SKINS):
        picture = thumb_picture(top, bottom, ground, light)
        sky = {"shader": "Unlit", "color": top, "colors": {"_ColorBottom": bottom}}
        floor = {"shader": "Standard", "color": floor_albedo(ground, light, ambient), "floats": {"_Glossiness": 0.1}}
        if i == 0:
            thumb = f"{SPRITES}/Skins/{key}"
            picture.save(os.path.join(root, thumb + ".png"))
            write(root, f"Tugwick/Materials/Skins/{key}_Sky.json", sky)
            write(root, f"Tugwick/Materials/Skins/{key}_Ground.json", floor)
            entries.append({"_key": key, "_isDefaultUnlock": True, "_thumb": thumb,
                            "_skyBox": f"Tugwick/Materials/Skins/{key}_Sky",
                            "_ground": f"Tugwick/Materials/Skins/{key}_Ground",
                            "_lightColor": light, "_ambientColor": ambient})
            continue
        folder = f"{SKIN_PACKAGES}/{key}"
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        picture.save(os.path.join(root, folder, "thumb.png"))
        write(root, f"{folder}/sky.json", sky)
        write(root, f"{folder}/ground.json", floor)
        write(root, f"{folder}/light.json", {"_lightColor": light, "_ambientColor": ambient})
        entries.append({"_key": key, "_isDefaultUnlock": False, "_package": f"Skins/{key}.zip"})
    write(root, "Tugwick/Skins.json", {"name": "Skins", "components": [
        {"type": "Tugwick.Skin.SkinsConfig", "_bgSkins": entries}]})


# ---- widgets of the menu and the panels -----------------------------------------------------------

def text(name, value, r, size=48, color="#FFFFFF", bold=True, align="MiddleCenter"):
    return {"name": name, "rect": r, "components": [
        {"type": "Text", "text": value, "fontSize": size, "bold": bold, "alignment": align, "color": color,
         "raycastTarget": False}]}


def picture(name, sprite, r, color="#FFFFFF", active=True, raycast=False):
    o = {"name": name, "rect": r, "components": [{"type": "Image", "sprite": sprite, "color": color,
                                                  "raycastTarget": raycast}]}
    if not active:
        o["active"] = False
    return o


def round_button(name, caption, r, size, color, font=52, children=(), extra=()):
    """A button of `size` with a caption, drawn by the engine as a raised key (its rounded corners
    and depth are given when the scene is written)."""
    kids = list(children)
    if caption:
        kids.append(text("Label", caption, rect((0, 0), (1, 1)), font))
    return {"name": name, "rect": r, "components": [
        {"type": "Image", "color": color}, {"type": "Button"}] + list(extra),
        "children": kids}


def panel(name, size, component, children):
    """A scaled panel (it grows from scale 0 when opened) on a paper card."""
    return {"name": name, "scale": [0, 0, 0], "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), size),
            "components": [dict(screens.CARD_LOOK, type="Image", color=PAPER), component],
            "children": children}


def coin_counter(path, r):
    """The coins owned, on a dark pill, with the coin picture that flying coins gather at."""
    return {"name": path.split("/")[-1], "rect": r,
            "components": [{"type": "Image", "sprite": round_sprite(330, 110), "color": "#00000055"},
                           {"type": "CoinText", "coinText": f"{path}/Amount"}],
            "children": [picture("Coin", f"{SPRITES}/coin", rect((0, 0.5), (0, 0.5), (62, 0), (92, 92))),
                         text("Amount", "0", rect((0, 0), (1, 1), (50, 0), (-120, 0)), 56, "#FFE066")]}


def shop_panel(path):
    """The shop at `path` (its object path in the scene)."""
    slots = []
    rows = []
    for row in range(3):
        row_path = f"{path}/Page/Grid/Row{row}"
        row_slots = []
        for col in range(3):
            sp = f"{row_path}/Slot{col}"
            row_slots.append(sp)
            slots.append({
                "name": f"Slot{col}", "rect": rect((0.5, 0.5), (0.5, 0.5), ((col - 1) * 300, 0), (270, 270)),
                "components": [{"type": "CanvasGroup"},
                               {"type": "ShopSlot", "getButton": f"{sp}/Get", "checkmarkImage": f"{sp}/Check",
                                "contentImage": f"{sp}/Content", "bgImage": f"{sp}/Bg",
                                "bgSelected": f"{sp}/Selected", "bgLockSelected": f"{sp}/LockSelected",
                                "questionmark": f"{sp}/Question", "canvasGroup": sp}],
                "children": [
                    picture("Bg", round_sprite(270, 270), rect((0, 0), (1, 1)), "#E6D8BF", raycast=True),
                    {"name": "Content", "active": False,
                     "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (230, 230)),
                     "components": [{"type": "Image", "raycastTarget": False}]},
                    dict(text("Question", "?", rect((0, 0), (1, 1)), 150, "#B5A382"), active=False),
                    picture("Selected", f"{SPRITES}/UI/frame_270x270", rect((0, 0), (1, 1)), "#34C759", active=False),
                    picture("LockSelected", f"{SPRITES}/UI/frame_270x270", rect((0, 0), (1, 1)), "#FF9F1C",
                            active=False),
                    picture("Check", f"{SPRITES}/check", rect((1, 0), (1, 0), (-38, 38), (84, 84)), active=False),
                    dict(round_button("Get", "▶ 解锁", rect((0.5, 0), (0.5, 0), (0, 46), (200, 72)), (200, 72),
                                      "#FF9F1C", 34), active=False),
                ]})
        rows.append({"name": f"Row{row}", "rect": rect((0, 1), (1, 1), (0, 0), (0, 270)),
                     "components": [{"type": "ShopSlotsRowLayout", "slots": row_slots}],
                     "children": slots[-3:]})
    grid = {"name": "Grid", "rect": rect((0.5, 1), (0.5, 1), (0, -285), (900, 900), (0.5, 1)),
            "components": [{"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                            "childControlWidth": True},
                           {"type": "ShopSlotsGridLayout", "rows": [f"{path}/Page/Grid/Row{r}" for r in range(3)]}],
            "children": rows}
    # In a centred row: a button left alone (every skin owned, or no videos) stands in the middle.
    bottom = {"name": "Bottom", "rect": rect((0, 0), (1, 0), (0, 120), (0, 150)),
              "components": [{"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter"}],
              "children": [
                  round_button("RandomUnlock", "", rect((0.5, 0.5), (0.5, 0.5), (-220, 0), (420, 150)), (420, 150),
                               "#FF9F1C", children=[
                                   text("Label", "随机解锁", rect((0, 0.5), (1, 1), (0, -6), (0, 0)), 44),
                                   picture("Coin", f"{SPRITES}/coin", rect((0.5, 0.3), (0.5, 0.3), (-34, 0), (52, 52))),
                                   text("Price", "500", rect((0.5, 0.3), (0.5, 0.3), (44, 0), (110, 56)), 40, "#FFF3C4",
                                        align="MiddleLeft")]),
                  round_button("AdCoin", "", rect((0.5, 0.5), (0.5, 0.5), (220, 0), (420, 150)), (420, 150), "#5856D6",
                               children=[
                                   text("Label", "▶ 看视频", rect((0, 0.5), (1, 1), (0, -6), (0, 0)), 44),
                                   picture("Coin", f"{SPRITES}/coin", rect((0.5, 0.3), (0.5, 0.3), (-34, 0), (52, 52))),
                                   text("Amount", "+100", rect((0.5, 0.3), (0.5, 0.3), (44, 0), (110, 56)), 40,
                                        "#FFF3C4", align="MiddleLeft")]),
              ]}
    page = {"name": "Page", "rect": rect((0, 0), (1, 1)),
            "components": [{"type": "ShopPage", "spacingWithButtons": 24, "spacingNoButtons": 60,
                            "_bottomButtons": f"{path}/Page/Bottom", "skinLayout": f"{path}/Page/Grid"}],
            "children": [grid, bottom]}
    return panel(path.split("/")[-1], (980, 1560), {
        "type": "ShopPanel", "_backButton": f"{path}/Back", "_pageLayout": f"{path}/Page",
        "adCoinBtn": f"{path}/Page/Bottom/AdCoin", "adCoinText": f"{path}/Page/Bottom/AdCoin/Amount",
        "randomUnlockBtn": f"{path}/Page/Bottom/RandomUnlock",
        "randomUnlockCoinText": f"{path}/Page/Bottom/RandomUnlock/Price"}, [
        text("Title", "皮肤商店", rect((0, 1), (1, 1), (0, -90), (0, 120)), 72, INK),
        coin_counter(f"{path}/Coins", rect((0.5, 1), (0.5, 1), (0, -200), (330, 110))),
        round_button("Back", "✕", rect((1, 1), (1, 1), (-90, -90), (110, 110)), (110, 110), "#E84855", 60),
        page,
    ])


def switch_row(name, caption, y, path):
    return {"name": name, "rect": rect((0, 1), (1, 1), (0, y), (-120, 150)),
            "children": [text("Label", caption, rect((0, 0), (0.6, 1)), 56, INK, align="MiddleLeft"),
                         {"name": "Switch", "rect": rect((1, 0.5), (1, 0.5), (-100, 0), (180, 90)),
                          "components": [{"type": "Image", "sprite": f"{SPRITES}/toggle_on"}, {"type": "Button"},
                                         {"type": "OnOffBtn", "target": f"{path}/{name}/Switch", "isON": True,
                                          "onSprite": f"{SPRITES}/toggle_on", "offSprite": f"{SPRITES}/toggle_off"}]}]}


def setting_panel(path):
    return panel(path.split("/")[-1], (860, 900), {
        "type": "SettingPanel", "closeBtn": f"{path}/Close", "musicBtn": f"{path}/Music/Switch",
        "soundBtn": f"{path}/Sound/Switch", "vibrationBtn": f"{path}/Vibration/Switch"}, [
        text("Title", "设置", rect((0, 1), (1, 1), (0, -100), (0, 120)), 72, INK),
        switch_row("Music", "🎵 音乐", -250, path),
        switch_row("Sound", "🔔 音效", -410, path),
        switch_row("Vibration", "📳 震动", -570, path),
        round_button("Close", "关闭", rect((0.5, 0), (0.5, 0), (0, 130), (560, 140)), (560, 140), "#5BC0EB"),
    ])


def record_panel(path):
    row = f"{path}/Time"
    return panel(path.split("/")[-1], (820, 760), {"type": "GameExtension.UIPanel"}, [
        text("Title", "🏆 最快纪录", rect((0, 1), (1, 1), (0, -100), (0, 120)), 72, INK),
        text("Hint", "挑战模式两关连过的最快用时", rect((0, 1), (1, 1), (0, -200), (0, 70)), 40, "#7A6E99", False),
        {"name": "Time", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 20), (700, 140)),
         "components": [{"type": "Image", "sprite": round_sprite(560, 140), "color": "#3A2E5F22"},
                        {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter"},
                        {"type": "RecordTextUpdater", "time": row, "notExistImg": f"{row}/None",
                         "minuteImg": f"{row}/Minute", "secondImg": f"{row}/Second"}],
         "children": [picture("Minute", f"{SPRITES}/Digits/minute", rect((0, 1), (0, 1), (0, 0), (80, 80))),
                      picture("Second", f"{SPRITES}/Digits/second", rect((0, 1), (0, 1), (0, 0), (80, 80))),
                      picture("None", f"{SPRITES}/Digits/none", rect((0, 1), (0, 1), (0, 0), (300, 80)))]},
        round_button("Close", "关闭", rect((0.5, 0), (0.5, 0), (0, 130), (560, 140)), (560, 140), "#5BC0EB",
                     extra=[{"type": "PanelCloser", "panel": path}]),
    ])


def pause_panel(path):
    buttons = [("Continue", "继续游戏", "#4CD964"), ("Restart", "重新开始", "#5BC0EB"), ("Share", "求助好友", "#AF52DE"),
               ("Home", "返回主页", "#FF9F1C")]
    return panel(path.split("/")[-1], (860, 900), {
        "type": "PausePanel", "continueBtn": f"{path}/Continue", "restartBtn": f"{path}/Restart",
        "shareBtn": f"{path}/Share", "backToMainBtn": f"{path}/Home", "canBackByMask": False}, [
        text("Title", "暂停", rect((0, 1), (1, 1), (0, -95), (0, 120)), 72, INK)] + [
        round_button(n, caption, rect((0.5, 1), (0.5, 1), (0, -250 - i * 165), (560, 140)), (560, 140), color)
        for i, (n, caption, color) in enumerate(buttons)])


def share_panel(path):
    # As large as the pause panel it opens from, which it covers whole.
    return panel(path.split("/")[-1], (860, 900), {
        "type": "SharePanel", "continueBtn": f"{path}/Continue", "shareBtn": f"{path}/Share",
        "help": f"{SPRITES}/share_help", "brag": f"{SPRITES}/share_brag", "ideaText": f"{path}/Idea",
        "helpText": "卡住了？请好友来帮你过关", "bragText": "太厉害了！向好友炫耀一下", "canBackByMask": False}, [
        text("Title", "分享", rect((0, 1), (1, 1), (0, -90), (0, 120)), 72, INK),
        text("Idea", "", rect((0, 1), (1, 1), (0, -180), (-60, 70)), 42, "#7A6E99", False),
        {"name": "Share", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 20), (240, 240)),
         "components": [{"type": "Image", "sprite": f"{SPRITES}/share_help"}, {"type": "Button"}],
         "children": [text("Label", "分享", rect((0, 0), (1, 0), (0, -30), (0, 60)), 44, INK)]},
        round_button("Continue", "继续", rect((0.5, 0), (0.5, 0), (0, 110), (560, 140)), (560, 140), "#4CD964"),
    ])


def money_anim(path, target):
    """Flying coins that gather at `target` (a path); the coin template waits hidden under it."""
    return {"name": path.split("/")[-1], "rect": rect((0, 0), (1, 1)),
            "components": [{"type": "MoneyAnim", "moneyFlyTarget": target, "spawnMoney": f"{path}/Spawn",
                            "moneyPrototype": f"{path}/Coin"}],
            "children": [{"name": "Spawn", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10))},
                         {"name": "Coin", "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)),
                          "components": [{"type": "Image", "sprite": f"{SPRITES}/coin", "enabled": False,
                                          "raycastTarget": False}]}]}


def menu_services():
    """The Tugwick services of the menu and the shop: skins, digit pictures, the advert start."""
    return [
        {"name": "SkinHolder", "components": [{"type": "Tugwick.Skin.SkinHolder", "skinsConfig": "res:Tugwick/Skins"},
                                              {"type": "Tugwick.Skin.SkinPackageLoader"}]},
        {"name": "NumberSpriteManager", "components": [{"type": "NumberSpriteManager", "numberSprites": [
            f"{SPRITES}/Digits/{d}" for d in range(10)]}]},
        {"name": "SDKInit", "components": [{"type": "SDKInit"}]},
    ]


def audio_clips(manager):
    """The sound clips (synthesised at build time into content/Sounds/) of a sound manager."""
    if manager == "GameAudioManager":
        return {n: f"Sounds/{n}" for n in ("Theme_universe_full", "Rotate_whoosh", "LeveL_win", "LeveL_Loss",
                                           "Jelly_pop", "Error_pitch", "CliCk")}
    return {"clips": [f"Sounds/Gloken_{i:02d}" for i in range(1, 15)]}


def main_scene():
    menu = "Menu"
    def big(name, caption, y, color, method):
        b = round_button(name, caption, rect((0.5, 0.5), (0.5, 0.5), (0, y), (700, 190)), (700, 190), color, 64)
        b["components"][1]["onClick"] = [{"target": menu, "method": method}]
        return b
    small = lambda name, icon, caption, x: round_button(
        name, "", rect((0.5, 0.5), (0.5, 0.5), (x, -600), (280, 230)), (280, 230), "#1E2A5299", children=[
            text("Icon", icon, rect((0, 0.4), (1, 1)), 84), text("Label", caption, rect((0, 0), (1, 0.42)), 46)])
    return {"objects": services() + menu_services() + [
        loading_bar(),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": "#2B3A67",
                         "backgroundColorBottom": "#8FB8DE"},
                        {"type": "Tugwick.Skin.BGSkin", "skyCamera": "Main Camera"}]},
        canvas(menu, 10, [
            round_button("Home", "🏠", rect((0, 1), (0, 1), (100, -100), (120, 120)), (120, 120), "#00000044", 64,
                         extra=[{"type": "HomeBtn"}]),
            coin_counter(f"{menu}/Coins", rect((1, 1), (1, 1), (-205, -100), (330, 110))),
            text("Title", "Tugwick", rect((0, 1), (1, 1), (0, -460), (0, 240)), 160),
            text("Subtitle", "拔出每一根钩子", rect((0, 1), (1, 1), (0, -610), (0, 80)), 52, "#FFFFFFCC", False),
            big("LevelMode", "关卡模式", 0, "#FF9F1C", "StartLevelMode"),
            big("ChallengeMode", "挑战模式", -250, "#E84855", "StartChallangeMode"),
            small("Shop", "🛒", "皮肤", -310),
            small("Ranking", "🏆", "纪录", 0),
            small("Setting", "⚙️", "设置", 310),
            money_anim(f"{menu}/MoneyAnim", f"{menu}/Coins/Coin"),
            shop_panel(f"{menu}/ShopPanel"),
            setting_panel(f"{menu}/SettingPanel"),
            record_panel(f"{menu}/RecordPanel"),
        ], [{"type": "GameExtension.UIManager"},
            {"type": "MainScene", "levelModeBtn": f"{menu}/LevelMode", "challengeModeBtn": f"{menu}/ChallengeMode",
             "shopBtn": f"{menu}/Shop", "rankingBtn": f"{menu}/Ranking", "settingBtn": f"{menu}/Setting",
             "shopPanel": f"{menu}/ShopPanel", "settingPanel": f"{menu}/SettingPanel",
             "recordPanel": f"{menu}/RecordPanel"}]),
    ]}


# ---- the level scenes' look and their menu screens -------------------------------------------------

def level_look():
    """Light, floor and skin of a level scene: a light from above the camera's left shoulder, a
    round floor laid under each level (its shadows fall on it), and the skin in use."""
    return [
        {"name": "Light", "rotation": [LIGHT_ELEVATION, 20, 0],
         "components": [{"type": "Light", "intensity": 1.0, "shadowStrength": 0.3, "ambient": SKINS[0][5]}]},
        {"name": "Ground", "position": [0, -30, 0], "scale": [80, 0.75, 80],
         "components": [{"type": "MeshRenderer", "mesh": "Meshes/cylinder", "castShadows": False,
                         "material": f"Tugwick/Materials/Skins/{SKINS[0][0]}_Ground"},
                        {"type": "Tugwick.Skin.LevelGround", "sun": "Light"}]},
        {"name": "Skin", "components": [{"type": "Tugwick.Skin.BGSkin", "skyCamera": "CameraRig/Main Camera",
                                         "ground": "Ground", "sun": "Light"}]},
    ]


def level_menu_widgets(canvas_name):
    """The level HUD's pause and shop buttons, and the pause, share and shop panels."""
    return [
        round_button("Pause", "Ⅱ", rect((0, 1), (0, 1), (100, -280), (120, 120)), (120, 120), "#00000055", 56),
        round_button("Shop", "🛒", rect((1, 1), (1, 1), (-100, -280), (120, 120)), (120, 120), "#00000055", 56),
        pause_panel(f"{canvas_name}/PausePanel"),
        share_panel(f"{canvas_name}/SharePanel"),
        shop_panel(f"{canvas_name}/ShopPanel"),
    ]


def level_menu_fields(canvas_name):
    return {"pauseBtn": f"{canvas_name}/Pause", "shopBtn": f"{canvas_name}/Shop",
            "pausePanel": f"{canvas_name}/PausePanel", "sharePanel": f"{canvas_name}/SharePanel",
            "shopPanel": f"{canvas_name}/ShopPanel"}


def challenge_menu_widgets(canvas_name):
    """The challenge HUD's pause button, and the pause and share panels."""
    return [
        round_button("Pause", "Ⅱ", rect((0, 1), (0, 1), (100, -330), (120, 120)), (120, 120), "#00000055", 56),
        pause_panel(f"{canvas_name}/PausePanel"),
        share_panel(f"{canvas_name}/SharePanel"),
    ]


def challenge_menu_fields(canvas_name):
    return {"pauseBtn": f"{canvas_name}/Pause", "pausePanel": f"{canvas_name}/PausePanel",
            "sharePanel": f"{canvas_name}/SharePanel"}


def scenes(root):
    finger_png(root)
    menu_art(root)
    skins(root)
    screens.sprites(root)
    write(root, "Scenes/LevelGame.json", level_scene(hud()))
    write(root, "Scenes/ChallengeGame.json", level_scene(screens.challenge_canvas(
        canvas("Canvas", 10, []), add_moves=5, extra=challenge_menu_widgets("Canvas"),
        extra_fields=challenge_menu_fields("Canvas"))))
    write(root, "Scenes/MainScene.json", main_scene())


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seed", type=int, default=20261222)
    ap.add_argument("--levels", type=int, default=120)
    ap.add_argument("--content", default="content")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    materials(a.content)
    hook_templates(a.content)
    levels_and_config(a.content, a.levels, rng)
    scenes(a.content)
    print(f"wrote {a.levels} levels to {a.content}/Tugwick")


if __name__ == "__main__":
    main()
