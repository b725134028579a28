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
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tugwick_screens as screens  # noqa: E402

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
COLORS = [  # (primary, outline)
    ("#E8453C", "#FF8A80"), ("#F5A623", "#FFD180"), ("#F8E71C", "#FFFF8D"), ("#4CD964", "#B9F6CA"),
    ("#34AADC", "#80D8FF"), ("#5856D6", "#B388FF"), ("#FF2D8E", "#FF80AB"), ("#8E8E93", "#E0E0E0"),
]


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1 if "Scenes" in path or "Hooks" in path else None,
                  separators=None if "Scenes" in path or "Hooks" in path else (",", ":"))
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
    write(root, "Tugwick/Materials/IceCracked.json", {"shader": "Transparent", "color": [0.85, 0.95, 1, 0.4],
                                                      "transparent": True})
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

def hook_template(length, stages):
    """A straight pin `length` cells long along local +y; its root is the centre of its first cell."""
    body_len = length * CELL - 2 * GAP
    mid = (length - 1) * CELL / 2
    front = (length - 1) * CELL + CELL / 2 - GAP
    back = -CELL / 2 + GAP
    part_front = front - 2 * HANDLE_R - PIECE_GAP
    part_len = part_front - back
    part_mid = (part_front + back) / 2
    controller = {"type": "HookController", "_meshRenderers": ["Visual/Body", "Visual/Head"],
                  "_pinFxController": ".", "_boundsPivots": ["PivotBack", "PivotFront"]}
    children = [
        {"name": "Visual", "children": [
            {"name": "Body", "position": [0, mid, 0], "scale": [WIDTH, body_len, WIDTH],
             "components": [{"type": "MeshRenderer", "mesh": "Meshes/roundedBox",
                             "material": "Tugwick/Materials/PinDefault"}]},
            {"name": "Head", "position": [0, front - 0.9, 0], "scale": [3.0, 1.4, 3.0],
             "components": [{"type": "MeshRenderer", "mesh": "Meshes/cylinder",
                             "material": "Tugwick/Materials/PinDefault"}]},
        ]},
        # The collision pieces never overlap one another (a gap wider than the collision margins),
        # so a resting level has no contact pairs to test at each physics step.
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
         "components": [{"type": "TrailRenderer", "time": 0.3, "width": 1.2, "emitting": False}]},
    ]
    children.append(pick_area())
    fx = {"type": "PinFXController", "trails": ["Trail"], "hookController": "."}
    if stages:
        controller["_frozen"] = True
        controller["_iceBlock"] = "Ice"
        stage_objects = []
        for s in range(stages):
            stage_objects.append({
                "name": f"Stage{s + 1}", "active": s == 0, "position": [0, mid, 0],
                "scale": [ICE, body_len + 0.8, ICE],
                "components": [{"type": "MeshRenderer", "mesh": "Meshes/box",
                                "material": "Tugwick/Materials/" + ("Ice" if s < stages - 1 else "IceCracked")}]})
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


def level_template(level, levels, rng, tutorial_count):
    size, placed = make_level(level, levels, rng)
    centre = [(s - 1) * CELL / 2 for s in size]
    material_overrides = level >= 8
    children = []
    for i, h in enumerate(placed):
        name = f"H{i:03d}"
        tpl = f"Tugwick/Hooks/Pin{h['length']}" + (f"_Ice{h['stages']}" if h["stages"] else "")
        pos = [round(h["start"][k] * CELL - centre[k], 3) for k in range(3)]
        controller = {"type": "HookController"}
        color = rng.randrange(8)
        if color:
            controller["_isColorOverrided"] = True
            controller["_overrideColor"] = color
        if material_overrides and rng.random() < 0.08:
            controller["_materialOverrided"] = True
            controller["_overridedMaterial"] = rng.randrange(3)
        child = {"name": name, "template": tpl, "position": pos, "rotation": DIRECTIONS[h["dir"]]}
        if len(controller) > 1:
            child["components"] = [controller]
        children.append(child)
    # Tutorial hooks: the first hooks of the removal order that are not frozen.
    tutorial = [f"H{i:03d}" for i in reversed(range(len(placed))) if not placed[i]["stages"]][:tutorial_count]
    # Moves a perfect player needs: one per plain hook, one per ice stage plus the pull itself.
    needed = sum(1 + h["stages"] for h in placed)
    return {"name": f"Level{level:03d}",
            "components": [{"type": "TugwickLevel", "_tutorialHooks": tutorial}],
            "children": children}, needed


def described_level(name, level, levels, rng, tutorial_count):
    """The same kind of level written as hook records for the level initializer."""
    size, placed = make_level(level, levels, rng)
    centre = [(s - 1) * CELL / 2 for s in size]
    order = [i for i in reversed(range(len(placed))) if not placed[i]["stages"]][:tutorial_count]
    records = []
    for i, h in enumerate(placed):
        tpl = f"res:Tugwick/Hooks/Pin{h['length']}" + (f"_Ice{h['stages']}" if h["stages"] else "")
        records.append({
            "prototypeTemplate": tpl,
            "localPosition": [round(h["start"][k] * CELL - centre[k], 3) for k in range(3)],
            "localRotation": DIRECTIONS[h["dir"]],
            "isColorOverrided": True, "overrideColor": rng.randrange(8),
            "isFrozen": bool(h["stages"]),
            "tutorialIndex": order.index(i) if i in order else -1})
    return {"name": name, "components": [{"type": "TugwickLevel"},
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
    """A round fingertip picture for the tutorial finger (written once; pure Python PNG)."""
    import struct
    import zlib
    path = os.path.join(root, "Tugwick/Sprites/finger.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    n = 64
    rows = []
    for y in range(n):
        row = bytearray([0])
        for x in range(n):
            r = math.hypot(x - n / 2 + 0.5, y - n / 2 + 0.5)
            if r < 22:
                row += bytes((255, 236, 214, 255))
            elif r < 28:
                row += bytes((60, 40, 30, 255))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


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
        {"name": "GameAudioManager", "components": [{"type": "GameAudioManager", "initSoundCount": 4}]},
        {"name": "GlokenAudioManager", "components": [{"type": "GlokenAudioManager", "initSoundCount": 2}]},
        {"name": "VibrationManager", "components": [{"type": "Tugwick.VibrationManager"}]},
        {"name": "LevelLoader", "components": [{"type": "LevelLoader"}]},
    ]


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def label(name, text, r, size=48, color="#FFFFFF", bold=True):
    return {"name": name, "rect": r, "components": [{"type": "Text", "text": text, "fontSize": size, "bold": bold,
                                                     "alignment": "MiddleCenter", "color": color}]}


def button(name, text, r, target, method, color="#FF9F1C"):
    b = {"name": name, "rect": r, "components": [{"type": "Image", "color": color}, {"type": "Button"}],
         "children": [label("Label", text, rect((0, 0), (1, 1)), 44)]}
    if method:
        b["components"][1]["onClick"] = [{"target": target, "method": method}]
    return b


def canvas(name, order, children, extra=()):
    return {"name": name, "rect": {},
            "components": [{"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}]
            + list(extra), "children": children}


def plain_panel(name, title, button_text, method, component="GameExtension.UIPanel", extra=None):
    comp = {"type": component, "canBackByMask": False}
    comp.update(extra or {})
    return {"name": name, "scale": [0, 0, 0], "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (820, 620)),
            "components": [{"type": "Image", "color": "#FFF8E7"}, comp],
            "children": [label("Title", title, rect((0, 1), (1, 1), (0, -120), (0, 160)), 72, "#3A2E5F"),
                         button("Go", button_text, rect((0.5, 0), (0.5, 0), (0, 150), (480, 150)), "Canvas", method)]}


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
    ] + screens.level_hud_children(add_moves=5),
        [{"type": "Tugwick.UI.LevelUIManager", "levelIDText": "Canvas/TopBar/Level",
          "leftMoveText": "Canvas/TopBar/MovesChip/Moves",
         "restartBtn": "Canvas/Restart", "pinMoveOutBtn": "Canvas/PinHelp", "clearPanel": "Canvas/ClearPanel",
         "failPanel": "Canvas/FailPanel", "pinMoveOutPanel": "Canvas/PinMoveOutPanel"}])


def main_scene():
    return {"objects": services() + [
        loading_bar(),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": "#2B3A67",
                         "backgroundColorBottom": "#8FB8DE"}]},
        canvas("Menu", 10, [
            label("Title", "Tugwick", rect((0, 1), (1, 1), (0, -420), (0, 240)), 140),
            button("LevelMode", "关卡模式", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (640, 180)), "Menu", "StartLevelMode"),
            button("ChallengeMode", "挑战模式", rect((0.5, 0.5), (0.5, 0.5), (0, -240), (640, 180)), "Menu",
                   "StartChallangeMode", "#E84855"),
        ], [{"type": "MainScene"}]),
    ]}


def level_scene(canvas):
    return {"objects": services() + [
        loading_bar(),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        canvas,
        {"name": "ColorHolder", "template": "Tugwick/ColorTable"},
        {"name": "Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1.0}]},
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
                       "children": [{"name": "Hand", "scale": [0.8, 0.8, 0.8],
                                     "components": [{"type": "SpriteRenderer", "sprite": "Tugwick/Sprites/finger",
                                                     "faceCamera": True, "sortingOrder": 10}]}]}]},
        {"name": "GameController",
         "components": [{"type": "GameController", "gameSpace": "GameSpace", "inputController": "GameController",
                         "cameraController": "CameraRig", "tutorialController": "Tutorial"},
                        {"type": "InputController", "rotateStrategy": {"sensitive": 0.5},
                         "fovStrategy": {"sensitive": 0.05, "wheelSensitive": 2, "minFov": 20, "maxFov": 60}}]},
    ]}


def scenes(root):
    finger_png(root)
    screens.sprites(root)
    write(root, "Scenes/LevelGame.json", level_scene(hud()))
    write(root, "Scenes/ChallengeGame.json", level_scene(screens.challenge_canvas(canvas("Canvas", 10, []), add_moves=5)))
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
