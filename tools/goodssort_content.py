#!/usr/bin/env python3
"""Writes the Goods Sort content: good templates, shelf layouts, the four tables and the two scenes.

Run from the repository root: python3 tools/goodssort_content.py [--empty-slots N]
Everything under content/GoodsSort, content/StreamingAssets/0818b and the scenes "Main" and
"Level" is regenerated; the output depends only on this file.
"""
import argparse
import math
import colorsys
import json
import os
import struct
import zlib

import widget_look

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
# The colour behind the canvas where a label has no plate of its own (the menu and level backdrops).
SCREEN_BEHIND = "#F2B27A"

# 12 base goods, then 17 unlock sets of 6: 114 goods, each an emoji product on a stand of its colour.
EMOJI = (
    "🍎🍌🍇🍓🍒🍑🍍🥥🥝🍅🥑🥕"  # base
    "🌽🥦🍆🧄🧅🥔" "🥐🍞🥖🥨🧀🥚" "🥞🧇🥓🍗🍔🍟" "🍕🌭🌮🌯🥗🍝" "🍜🍣🍱🥟🍤🍙"
    "🍦🍩🍪🎂🍰🧁" "🍫🍬🍭🍮🍯🍿" "☕🍵🥤🧃🍺🍷" "🥛🍼🧊🧂🥜🌰" "⚽🏀🏈⚾🎾🏐"
    "🎱🎲🧸🎁🎈🎀" "🧩🎮🎯🎳🪀🪁" "📱💡📷🔦⌚🎧" "✏️📚📎✂️🔑🔔" "👑💎🎩👟👜🧢"
    "🌵🌻🌹🍄🍀🌴" "🐟🐙🦀🐝🐞🦋"
)
UNLOCK_LEVELS = [2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 90, 110, 130, 150]
BASE_GOODS = 12


def split_emoji(s):
    out, cur = [], ""
    for ch in s:
        if ch in "\ufe0f\u200d":
            cur += ch
            continue
        if cur:
            out.append(cur)
        cur = ch
    if cur:
        out.append(cur)
    return out


def write(path, data):
    if path.startswith("Scenes/") or path.endswith("Panel.json"):
        widget_look.raise_widgets(data)
        for where, ratio in widget_look.low_contrast(data, SCREEN_BEHIND):
            print(f"{path}: {where} stands {ratio}:1 against what is behind it (below 4.5:1)")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if isinstance(data, bytes):
        with open(full, "wb") as f:
            f.write(data)
        return
    with open(full, "w", encoding="utf-8", newline="") as f:
        if isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")


def good_path(i):
    return f"GoodsSort/Goods/G{i:03d}"


def goods():
    emoji = split_emoji(EMOJI)
    assert len(emoji) == BASE_GOODS + 6 * len(UNLOCK_LEVELS), len(emoji)
    assert len(set(emoji)) == len(emoji)
    for i, e in enumerate(emoji, 1):
        # Hues by the golden angle, three lightness steps: neighbours in the list never look alike.
        h = (i * 0.618034) % 1.0
        l = (0.45, 0.6, 0.35)[i % 3]
        r, g, b = colorsys.hls_to_rgb(h, l, 0.75)
        color = [round(r, 3), round(g, 3), round(b, 3), 1]
        write(f"GoodsSort/Materials/G{i:03d}.json", {"shader": "Standard", "color": color})
        write(good_path(i) + ".json", {
            "name": f"G{i:03d}", "tag": "Untagged", "layer": 0,
            "components": [
                {"type": "Good", "emoji": e, "standColor": color},
                {"type": "BoxCollider", "size": [1.0, 1.2, 0.5]},
            ],
            "children": [
                {"name": "Stand", "position": [0, -0.45, 0], "scale": [0.95, 0.25, 0.5],
                 "components": [{"type": "MeshRenderer", "mesh": "Meshes/roundedBox",
                                 "material": f"GoodsSort/Materials/G{i:03d}"}]},
                {"name": "Product", "position": [0, 0.15, -0.1],
                 "components": [{"type": "TextMesh", "text": e, "size": 1.0}]},
                contact_shadow(),
            ],
        })
    return len(emoji)


PLANK_TOP = -0.55  # the shelf board's top, in the frame of a good standing in a front slot
SHADOW_SIZE = 64   # pixels of the contact shadow's picture, each way
SHADOW_CORE = 0.45  # the part of its radius in full shade


def contact_shadow():
    """The soft shadow a standing good casts on the plank: a blurred dark ellipse, wider than the
    stand, lying flat a little above the board so that the two never fight for depth."""
    return {"name": "Shadow", "position": [0, PLANK_TOP + 0.012, 0.1], "rotation": [90, 0, 0], "scale": [1.55, 1.1, 1],
            "components": [{"type": "MeshRenderer", "mesh": "Meshes/quad", "material": "GoodsSort/Materials/ContactShadow",
                            "castShadows": False, "receiveShadows": False}]}


def contact_shadow_look():
    """The contact shadow's material: black through a picture of its cover (white, the cover
    falling smoothly to nothing at the rim)."""
    rows = []
    for y in range(SHADOW_SIZE):
        row = bytearray()
        for x in range(SHADOW_SIZE):
            u, v = (2 * x + 1) / SHADOW_SIZE - 1, (2 * y + 1) / SHADOW_SIZE - 1
            # Full cover out to SHADOW_CORE of the radius, then a smooth fall to nothing at the rim.
            t = min(1.0, max(0.0, (1 - math.hypot(u, v)) / (1 - SHADOW_CORE)))
            cover = t * t * (3 - 2 * t)
            row += bytes((255, 255, 255, round(255 * cover)))
        rows.append(row)
    write("GoodsSort/Textures/ContactShadow.png", png_rgba(SHADOW_SIZE, SHADOW_SIZE, rows))
    write("GoodsSort/Materials/ContactShadow.json", {"shader": "Unlit", "color": [0, 0, 0, 0.6],
                                                     "texture": "GoodsSort/Textures/ContactShadow", "transparent": True})


SLOT_X = [-1.2, 0.0, 1.2]
BACK_OFFSET = [0, 0.55, 0.6]  # back row: higher and behind, so it shows above the front row


def shelf(name, pos, kind, front_goods=None):
    slots = 3 if kind == "Container" else 1
    xs = SLOT_X if slots == 3 else [0.0]
    front = []
    for k in range(slots):
        slot = {"name": f"Slot{k + 1}", "layer": 11, "position": [xs[k], 0, 0],
                "components": [{"type": "BoxCollider", "size": [1.15, 1.4, 0.6]}]}
        t = (front_goods or [0] * slots)[k]
        if t:
            slot["children"] = [{"template": good_path(t), "name": f"G{t:03d}", "tag": "Good", "layer": 10,
                                 "components": [{"type": "Good", "goodData": {"goodType": t}}]}]
        front.append(slot)
    back = [{"name": f"Slot{k + 1}", "position": [xs[k], BACK_OFFSET[1], BACK_OFFSET[2]]} for k in range(slots)]
    width = 3.9 if slots == 3 else 1.5
    board = {"name": "Board", "position": [0, -0.62, 0.3], "scale": [width, 0.14, 1.6],
             "components": [{"type": "MeshRenderer", "mesh": "Meshes/box",
                             "material": "GoodsSort/Materials/Shelf" if kind == "Container" else "GoodsSort/Materials/ShelfOneWay"}]}
    wall = {"name": "Wall", "position": [0, 0.2, 1.15], "scale": [width, 1.8, 0.1],
            "components": [{"type": "MeshRenderer", "mesh": "Meshes/box", "material": "GoodsSort/Materials/ShelfWall"}]}
    # Side boards and a roof make the shelf a box the goods stand in, lit from the side.
    plank = "GoodsSort/Materials/Shelf" if kind == "Container" else "GoodsSort/Materials/ShelfOneWay"
    sides = [{"name": f"Side{k}", "position": [sx * (width / 2 + 0.06), 0.335, 0.3], "scale": [0.12, 2.05, 1.6],
              "components": [{"type": "MeshRenderer", "mesh": "Meshes/box", "material": plank}]}
             for k, sx in ((1, -1), (2, 1))]
    roof = {"name": "Roof", "position": [0, 1.3, 0.3], "scale": [width + 0.24, 0.12, 1.6],  # above the back row
            "components": [{"type": "MeshRenderer", "mesh": "Meshes/box", "material": plank}]}
    return {"name": name, "position": pos, "children": [
        {"name": "Container", "tag": kind, "components": [{"type": "Container"}], "children": [
            {"name": "FrontGroup", "children": front},
            {"name": "BackGroup", "children": back},
            board, wall, *sides, roof,
        ]}]}


COLS = [-4.2, 0.0, 4.2]
ROWS = [5.6, 2.4, -0.8, -4.0]


def layout(name, normal, dantui):
    """Normal shelves fill a grid from the top, two columns up to six shelves (so a small board
    stands tall and its goods large), three beyond; one-way shelves take the last cells."""
    cells = normal + dantui
    columns = 2 if cells <= 6 else 3
    rows = (cells + columns - 1) // columns
    shelves = []
    for i in range(cells):
        r, c = divmod(i, columns)
        in_row = min(columns, cells - r * columns)
        x = COLS[c] if in_row == 3 else [-2.1, 2.1][c] if in_row == 2 else 0.0
        y = ROWS[r] - (4 - rows) * 0.8
        kind = "Container" if i < normal else "DanTui"
        shelves.append(shelf(f"Shelf{i + 1}", [x, y, 0], kind))
    write(f"GoodsSort/Layouts/{name}.json", {"name": name, "children": [{"name": "GameObject", "children": shelves}]})
    return f"GoodsSort/Layouts/{name}"


def shelf_materials():
    write("GoodsSort/Materials/Shelf.json", {"shader": "Standard", "color": [0.72, 0.52, 0.34, 1]})
    write("GoodsSort/Materials/ShelfOneWay.json", {"shader": "Standard", "color": [0.35, 0.55, 0.8, 1]})
    write("GoodsSort/Materials/ShelfWall.json", {"shader": "Standard", "color": [0.55, 0.4, 0.28, 1]})


def tutorial():
    # Two drags clear both triples: Slot3 of the lowest shelf to Slot2 of the top one, then Slot2 of
    # the lowest shelf to Slot1 of the middle one.
    a, b = 1, 2
    shelves = [
        shelf("gm_model_shelve1a", [0, 4.0, 0], "Container", [a, 0, a]),
        shelf("gm_model_shelve1a_1", [0, 0.8, 0], "Container", [0, b, b]),
        shelf("gm_model_shelve1a_2", [0, -2.4, 0], "Container", [0, b, a]),
    ]
    write("GoodsSort/Layouts/TrailNovice_3x1.json",
          {"name": "TrailNovice_3x1", "children": [{"name": "GameObject", "children": shelves}]})


LAYOUTS = [  # (name, normal shelves, one-way shelves)
    ("Shelves_3", 3, 0), ("Shelves_4", 4, 0), ("Shelves_5", 4, 1), ("Shelves_6", 6, 0),
    ("Shelves_7", 6, 1), ("Shelves_8", 6, 2), ("Shelves_9", 9, 0), ("Shelves_10", 8, 2),
    ("Shelves_11", 9, 2), ("Shelves_12", 12, 0),
]


def types_available(level):
    return BASE_GOODS + 6 * sum(1 for u in UNLOCK_LEVELS if u < level)


def level_rows(count):
    rows = ["1,120,0,0,0"]
    for level in range(2, count + 1):
        # The layout grows with the level; inside each step the depth rises and falls (a saw tooth).
        step = 0 if level < 6 else min(len(LAYOUTS) - 1, 1 + (level - 6) // 12)
        name, normal, dantui = LAYOUTS[step]
        wave = (level % 10) / 9.0
        # Goods per normal shelf; small layouts swing less, as they have few free slots to work with.
        per_shelf = 3.5 + 1.5 * min(1.0, level / 150) + (1.0 if normal <= 4 else 1.5) * wave
        goods = int(normal * per_shelf) + 4 * dantui
        groups = max(3, min(goods // 3, types_available(level)))
        if 3 * groups <= 4 * dantui:
            groups = (4 * dantui) // 3 + 2
        time = 40 + 6 * groups
        rate = round(0.3 + 0.2 * wave, 2)
        rows.append(f"{level},{time},{groups},{rate},{step}")
    return rows


def tables(level_count):
    write("StreamingAssets/0818b/data.csv", "level,time,groups,rate,shelf\r\n" + "\r\n".join(level_rows(level_count)) + "\r\n")
    paths = [layout(n, a, d) for n, a, d in LAYOUTS]
    write("StreamingAssets/0818b/resourceData.csv",
          "id,path\r\n" + "".join(f"{i},{p}\r\n" for i, p in enumerate(paths)))
    product_rows, set_rows = [], []
    for k, unlock in enumerate(UNLOCK_LEVELS):
        ids = []
        for j in range(6):
            good = BASE_GOODS + 6 * k + j + 1
            pid = 1000 + good
            ids.append(str(pid))
            product_rows.append(f"{pid},{good_path(good)}")
        set_rows.append(f"{unlock},{'|'.join(ids)}")
    write("StreamingAssets/0818b/productData.csv", "id,model\r\n" + "\r\n".join(product_rows) + "\r\n")
    write("StreamingAssets/0818b/productSet.csv", "id,products\r\n" + "\r\n".join(set_rows) + "\r\n")


def game_root():
    tiers = {}
    for k, unlock in enumerate(UNLOCK_LEVELS):
        tiers[f"goodPrefabs{unlock}"] = [f"res:{good_path(BASE_GOODS + 6 * k + j + 1)}" for j in range(6)]
    return {"name": "GameRoot", "components": [
        {"type": "Player"}, {"type": "TimeManager"}, {"type": "TotalSceneManager"}, {"type": "DataManager"},
        {"type": "GoodManager", "goodPrefabs": [f"res:{good_path(i)}" for i in range(1, BASE_GOODS + 1)], **tiers},
        {"type": "LoadManager"}, {"type": "AudioManager"}, {"type": "GamePlay.Vibration.VibrationManager"},
    ]}


FOV = 60
SCREEN_ASPECT = 1080 / 1920  # the portrait screen the level is laid out for
SHELF_MARGIN = 0.8           # world units between the outermost shelf and the screen's edge


def camera_distance():
    """Far enough that the widest row of any layout fits the screen's width with a margin."""
    half_width = max(COLS) + 3.9 / 2 + SHELF_MARGIN
    return round(half_width / (math.tan(math.radians(FOV / 2)) * SCREEN_ASPECT), 2)


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.5, -camera_distance()],
            # Skybox: the sky of the Goods Sort rendering settings, turned on by the start panel.
            "components": [{"type": "Camera", "fieldOfView": FOV, "clearFlags": 2}]}


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), full=False):
    if full:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, value, pos, size, font=64, color="#FFFFFF", anchor=(0.5, 0.5)):
    return {"name": name, "rect": rect(pos, size, anchor), "components": [
        {"type": "Text", "text": value, "fontSize": font, "bold": True, "alignment": "MiddleCenter", "color": color}]}


def button(name, label, pos, target, method, size=(420, 130), color="#BF5217", anchor=(0.5, 0.5), font=52):
    return {"name": name, "rect": rect(pos, size, anchor), "components": [
        {"type": "Image", "color": color},
        {"type": "Button", "onClick": [{"target": target, "method": method}]}],
        "children": [{"name": "Label", "rect": rect(full=True), "components": [
            {"type": "Text", "text": label, "fontSize": font, "bold": True, "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]}


def bar(name, pos, size, color):
    """A read-only bar: a dark track with a fill the level screen sets (a slider without handle)."""
    fill = f"Canvas/UpperPanel/{name}/FillArea/Fill"
    return {"name": name, "rect": rect(pos, size, (0.5, 1)), "components": [
        {"type": "Image", "color": "#1C2A44", "raycastTarget": False},
        {"type": "Slider", "value": 0, "interactable": False, "fillRect": fill}],
        "children": [{"name": "FillArea", "rect": rect(full=True), "children": [
            {"name": "Fill", "rect": {"sizeDelta": [0, 0]}, "components": [
                {"type": "Image", "color": color, "raycastTarget": False}]}]}]}


def prop_button(name, label, pos, method):
    """A prop bar button with its count badge in the top right corner (the count, or "免费")."""
    b = button(name, label, pos, "Canvas/BottomPanel", method, (235, 170), "#2A8245", font=40)
    b["children"].append({"name": "Count", "rect": rect((-44, -28), (80, 52), (1, 1)), "components": [
        {"type": "Image", "color": "#C62F2A", "raycastTarget": False}], "children": [
        {"name": "Label", "rect": rect(full=True), "components": [
            {"type": "Text", "text": "", "fontSize": 34, "bold": True, "alignment": "MiddleCenter",
             "color": "#FFFFFF", "raycastTarget": False}]}]})
    return b


def panel(name, active=False, children=None, title=None, shade=True):
    o = {"name": name, "active": active, "rect": rect(full=True), "children": list(children or [])}
    if shade:
        o["components"] = [{"type": "Image", "color": "#00000099"}]
        o["children"].insert(0, {"name": "Box", "rect": rect((0, 0), (860, 760)),
                                 "components": [{"type": "Image", "color": "#FFF4E0"}]})
    if title:
        o["children"].insert(1, text("Title", title, (0, 230), (800, 140), 84, "#7A4A1E"))
    return o


LOCAL_SCALE = 2  # the animated property "local scale" of an animation track
COMBO_LABELS = [("不错!", "#4CC38A"), ("很好!", "#3566D0"), ("太棒了!", "#BF5217"), ("完美!", "#E8504A"),
                ("无敌!", "#B05BEF")]


def hand(name):
    """A tutorial hand: the fingertip (the top of the picture) is the pivot; "hand2d_Down" presses it."""
    press = [{"time": 0, "value": [1, 1, 1]}, {"time": 0.15, "value": [0.8, 0.8, 1]},
             {"time": 0.45, "value": [0.8, 0.8, 1]}, {"time": 0.6, "value": [1, 1, 1]}]
    return {"name": name, "rect": {**rect((0, 0), (200, 200), (0, 0)), "pivot": [0.4, 1]}, "components": [
        {"type": "Animator", "clips": [{"name": "hand2d_Down", "length": 0.6, "tracks": [
            {"path": "Picture", "property": LOCAL_SCALE, "keys": press}]}]}], "children": [
        {"name": "Picture", "rect": {**rect(full=True), "pivot": [0.4, 1]}, "components": [
            {"type": "Text", "text": "👆", "fontSize": 150, "alignment": "MiddleCenter", "raycastTarget": False}]}]}


def reward_templates():
    """The tutorial overlay, the flying star, the combo labels and the collect effect."""
    write("GoodsSort/TrailAnim.json", {"name": "TrailAnim", "rect": rect(full=True),
                                       "components": [{"type": "TrailAnim", "hand1": "Hand1", "hand2": "Hand2"}],
                                       "children": [hand("Hand1"), hand("Hand2")]})
    write("GoodsSort/Star.json", {"name": "Star", "rect": rect((0, 0), (90, 90), (0, 0)), "components": [
        {"type": "Text", "text": "⭐", "fontSize": 80, "alignment": "MiddleCenter", "raycastTarget": False},
        {"type": "GamePlay.StarEffect"}]})
    for k, (word, color) in enumerate(COMBO_LABELS):
        write(f"GoodsSort/Combo{k}.json", {"name": f"Combo{k}", "rect": rect((0, 0), (440, 130), (0, 0)), "components": [
            {"type": "Image", "color": color, "raycastTarget": False}], "children": [
            {"name": "Label", "rect": rect(full=True), "components": [
                {"type": "Text", "text": word, "fontSize": 80, "bold": True, "alignment": "MiddleCenter",
                 "color": "#FFFFFF", "raycastTarget": False}]}]})
    # The counter under a one-way shelf: a ring that empties as the shelf deals, its number inside.
    write("GoodsSort/DanTuiPanel.json", {"name": "DanTuiPanel", "rect": rect((0, 0), (110, 110), (0, 0)), "components": [
        {"type": "DanTuiViewCtrl", "numText": "Count", "progressImage": "Ring"}], "children": [
        {"name": "Track", "rect": rect(full=True), "components": [
            {"type": "Image", "sprite": "Sprites/Disc", "color": "#1C2A44CC", "raycastTarget": False}]},
        {"name": "Ring", "rect": rect(full=True), "components": [
            {"type": "Image", "sprite": "Sprites/Disc", "color": "#6FC3FF", "imageType": "Filled",
             "fillMethod": "Radial360", "fillOrigin": 2, "raycastTarget": False}]},
        {"name": "Inner", "rect": rect((0, 0), (80, 80)), "components": [
            {"type": "Image", "sprite": "Sprites/Disc", "color": "#24407A", "raycastTarget": False}]},
        label("Count", "", (0, 0), (80, 80), 46, "#FFFFFF")]})
    # The soft shadow under a held good (a child of the good): a flat dark disc facing the camera,
    # a little below and behind it.
    write("GoodsSort/Materials/DragShadow.json", {"shader": "Unlit", "color": [0, 0, 0, 0.3], "transparent": True})
    write("GoodsSort/DragShadow.json", {"name": "DragShadow", "position": [0.12, -0.78, 0.3], "rotation": [90, 0, 0],
                                        "scale": [1.05, 0.005, 0.3], "components": [
        {"type": "MeshRenderer", "mesh": "Meshes/cylinder", "material": "GoodsSort/Materials/DragShadow",
         "castShadows": False, "receiveShadows": False}]})
    # The magic wand's sparkle over each good it turns.
    write("GoodsSort/MagicEffect.json", {"name": "MagicEffect", "components": [
        # A burst that reads over the warm shelves and sky: many large, saturated violet sparks
        # turning gold as they fade.
        {"type": "ParticleSystem", "playOnAwake": True, "burstCount": 40, "startLifetime": 0.9, "startSpeed": 3,
         "startSize": 0.5, "endSize": 0.12, "startColor": [0.62, 0.2, 1, 1], "endColor": [1, 0.85, 0.2, 0],
         "gravity": -1}]})
    write("GoodsSort/CollectEffect.json", {"name": "CollectEffect", "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "burstCount": 24, "startLifetime": 0.6, "startSpeed": 4,
         "startSize": 0.25, "endSize": 0, "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.6, 0.2, 0],
         "gravity": 4}]})


def game_manager_rewards():
    """The GameManager fields of the rewards' templates and layers."""
    return {"collectEffect": "res:GoodsSort/CollectEffect", "starPrefab": "res:GoodsSort/Star",
            "comboPrefabs": [f"res:GoodsSort/Combo{k}" for k in range(len(COMBO_LABELS))],
            "combosParent": "Canvas/Combos"}


def reward_layers():
    """The screen layers the stars fly in and the combo labels grow in."""
    return [{"name": "Canvas1920", "rect": rect(full=True)}, {"name": "Combos", "rect": rect(full=True)}]


def scenes(empty_slots):
    level_ui = {
        "type": "UI.LevelUIManager",
        **{f: f"Canvas/{n}" for f, n in [
            ("upperPanel", "UpperPanel"), ("pausePanel", "PausePanel"), ("victoryPanel", "VictoryPanel"),
            ("timeOutPanel", "TimeOutPanel"), ("hintPanel", "HintPanel"), ("unlockNewGoodPanel", "UnlockNewGoodPanel"),
            ("getGoldPanel", "GetGoldPanel"), ("propPanel", "PropPanel"), ("failPanel", "FailPanel"),
            ("frozenEffect", "FrozenEffect"), ("hint", "Hint"), ("pauseButton", "UpperPanel/PauseButton"),
            ("canvas1920", "Canvas1920"), ("canvas720", "Canvas720"), ("progressStar", "UpperPanel/ProgressStar"),
            ("dantuiRoot", "DanTuiRoot"), ("bottomPanel", "BottomPanel")]},
        "danTuiPanel": "res:GoodsSort/DanTuiPanel",
    }
    level_ui.update(LEVEL_PANEL_FIELDS)
    ui = "Canvas"
    props = [("Hint", "💡 提示", "ClickHint"), ("Froze", "❄ 冰冻", "ClickFroze"), ("Magic", "🪄 魔杖", "ClickMagic"),
             ("Refresh", "🔄 刷新", "ClickRefresh")]
    canvas = {"name": "Canvas", "rect": {}, "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": 1, "matchWidthOrHeight": 0.5},
        level_ui], "children": [
        {"name": "UpperPanel", "rect": rect(full=True), "components": [
            {"type": "UI.LevelHudView", "levelLabel": "Canvas/UpperPanel/Level", "timeLabel": "Canvas/UpperPanel/Time",
             "progressLabel": "Canvas/UpperPanel/Progress", "starLabel": "Canvas/UpperPanel/Stars",
             "comboLabel": "Canvas/UpperPanel/Combo", "hintLabel": "Canvas/Hint/Text",
             "progressBar": "Canvas/UpperPanel/ProgressBar", "comboBar": "Canvas/UpperPanel/ComboBar",
             "propCounts": [f"Canvas/BottomPanel/{n}/Count/Label" for n, _, _ in props]}], "children": [
            # A dark strip behind the read-outs, so light lettering reads on any sky.
            {"name": "Backing", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                         "anchoredPosition": [0, 0], "sizeDelta": [0, 240]},
             "components": [{"type": "Image", "color": "#3A2414A6", "raycastTarget": False}]},
            button("PauseButton", "II", (-90, -90), ui, "ClickPause", (120, 120), "#3566D0", (1, 1)),
            button("SettingButton", "⚙️", (85, -90), "Canvas/SettingsPanel", "Show", (120, 120), "#3566D0", (0, 1), 60),
            {"name": "ProgressStar", "rect": rect((-350, -90), (10, 10), (1, 1))},  # the star of the counter
            text("Level", "", (290, -90), (240, 100), 56, anchor=(0, 1)),
            text("Time", "", (0, -90), (240, 100), 64, "#FFE07A", (0.5, 1)),
            text("Stars", "", (-300, -90), (260, 100), 52, anchor=(1, 1)),
            bar("ProgressBar", (0, -190), (640, 44), "#2A8245"),
            text("Progress", "", (0, -190), (500, 60), 40, anchor=(0.5, 1)),
            text("Combo", "", (0, -275), (600, 80), 58, "#FFE07A", (0.5, 1)),
            bar("ComboBar", (0, -330), (420, 22), "#BF5217")]},
        {"name": "HintPanel", "rect": rect(full=True)},
        *reward_layers(),  # under the panels
        panel("FrozenEffect", shade=False, children=[
            {"name": "Frost", "rect": rect(full=True), "components": [
                {"type": "Image", "color": "#9FD8FF55", "raycastTarget": False}]}]),
        {"name": "Canvas720", "rect": rect(full=True)},
        {"name": "DanTuiRoot", "rect": rect(full=True)},
        {"name": "BottomPanel", "rect": rect((0, 130), (1040, 200), (0.5, 0)),
         "components": [{"type": "BottomPanel", **PROP_SPRITES}],
         "children": [prop_button(n, label, ((i - 1.5) * 255, 0), m) for i, (n, label, m) in enumerate(props)]},
        *level_panels(), hint_toast(),
    ]}
    level_root = {"name": "LevelRoot", "components": [
        {"type": "GameManager", "goodUnlock": "Canvas/UnlockNewGoodPanel/Box/Goods", **game_manager_rewards()},
        {"type": "ComboManager"},
        {"type": "LevelManager", "startEmptySlotCount": empty_slots,
         "trailPrefab": "res:GoodsSort/Layouts/TrailNovice_3x1", "trailAnimPrefab": "res:GoodsSort/TrailAnim"},
        {"type": "InputManager3D", "dragShadow": "res:GoodsSort/DragShadow"}, {"type": "PropManager"},
        {"type": "Effect.EffectManager", "magicEffect": "res:GoodsSort/MagicEffect"},
    ]}
    reward_templates()
    event_system = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
    write("Scenes/Level.json", {"objects": [game_root(), camera(), event_system, level_root, canvas, persistent_ui()]})


# ---- Pictures of the props (drawn here: shapes with smooth edges, written as PNG) ----

ICON_SIZE = 128
ICON_SAMPLES = 3  # per axis and pixel


def png_rgba(width, height, pixels):
    """PNG bytes of RGBA rows (a list of `height` bytearrays of 4 * `width` bytes)."""
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def hex_color(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)) + ((int(h[6:8], 16) / 255,) if len(h) == 8 else (1.0,))


def circle(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r), lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def capsule(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    r2 = (w / 2) ** 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= r2
    return (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w), inside


def polygon(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return (min(xs), min(ys), max(xs), max(ys)), inside


def arc(cx, cy, r0, r1, a0, a1):
    """A ring between radii r0 and r1 from angle a0 to a1 (degrees, clockwise on screen)."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not r0 * r0 <= d2 <= r1 * r1:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360
    return (cx - r1, cy - r1, cx + r1, cy + r1), inside


def star(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def draw_icon(layers):
    """PNG bytes: `layers` are (shape, colour) painted in order over a clear square."""
    n = ICON_SIZE
    rgba = [[[0.0, 0.0, 0.0, 0.0] for _ in range(n)] for _ in range(n)]
    step = 1 / ICON_SAMPLES
    for (box, inside), color in layers:
        cr, cg, cb, ca = hex_color(color)
        x0, y0 = max(0, int(box[0]) - 1), max(0, int(box[1]) - 1)
        x1, y1 = min(n, int(box[2]) + 2), min(n, int(box[3]) + 2)
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = sum(inside(px + (i + 0.5) * step, py + (j + 0.5) * step)
                           for i in range(ICON_SAMPLES) for j in range(ICON_SAMPLES))
                if not hits:
                    continue
                a = ca * hits / ICON_SAMPLES ** 2
                p = rgba[py][px]
                out = a + p[3] * (1 - a)
                for k, c in enumerate((cr, cg, cb)):
                    p[k] = (c * a + p[k] * p[3] * (1 - a)) / out if out else 0
                p[3] = out
    rows = [bytearray(round(v * 255) for p in row for v in p) for row in rgba]
    return png_rgba(n, n, rows)


def prop_icons():
    """The four props' pictures for the purchase panel: bulb, snowflake, wand, round arrows."""
    c = ICON_SIZE / 2
    bulb = [(circle(c, 54, 34), "#FFD23F"), (polygon([(46, 78), (82, 78), (76, 96), (52, 96)]), "#FFD23F"),
            (circle(52, 42, 10), "#FFF6C8"),
            (capsule(52, 100, 76, 100, 10), "#8A8F98"), (capsule(54, 110, 74, 110, 9), "#6C717A")]
    for a in (-150, -110, -70, -30):
        r = math.radians(a)
        bulb.append((capsule(c + 44 * math.cos(r), 54 + 44 * math.sin(r),
                             c + 56 * math.cos(r), 54 + 56 * math.sin(r), 6), "#FFB000"))
    flake = []
    for k in range(6):
        r = math.radians(90 + k * 60)
        ex, ey = c + 54 * math.cos(r), c + 54 * math.sin(r)
        flake.append((capsule(c, c, ex, ey, 10), "#4FB6F0"))
        bx, by = c + 34 * math.cos(r), c + 34 * math.sin(r)
        for side in (-1, 1):
            b = r + side * math.radians(45)
            flake.append((capsule(bx, by, bx + 16 * math.cos(b), by + 16 * math.sin(b), 8), "#4FB6F0"))
    flake.append((circle(c, c, 12), "#D9F2FF"))
    wand = [(capsule(24, 106, 80, 50, 15), "#4A3B63"), (capsule(68, 62, 80, 50, 15), "#F4F1FA"),
            (star(92, 38, 28, 12), "#FFD23F"), (star(92, 38, 13, 6), "#FFF3B0"),
            (circle(46, 36, 5), "#FFD23F"), (circle(112, 80, 5), "#FFD23F"), (circle(30, 70, 3.5), "#FFE98A")]
    arrows = [(arc(c, c, 30, 46, 200, 330), "#3FAE5F"), (arc(c, c, 30, 46, 20, 150), "#3FAE5F")]
    for a in (330, 150):
        r = math.radians(a)
        tip = math.radians(a + 28)
        base = [(c + 20 * math.cos(r), c + 20 * math.sin(r)), (c + 56 * math.cos(r), c + 56 * math.sin(r)),
                (c + 38 * math.cos(tip), c + 38 * math.sin(tip))]
        arrows.append((polygon(base), "#3FAE5F"))
    for name, layers in (("PropHint", bulb), ("PropFreeze", flake), ("PropMagic", wand), ("PropRefresh", arrows)):
        write(f"GoodsSort/Sprites/{name}.png", draw_icon(layers))


def vertical_gradient(name, top, bottom, height=256):
    t, b = hex_color(top), hex_color(bottom)
    rows = []
    for y in range(height):
        f = y / (height - 1)
        px = [round((t[k] + (b[k] - t[k]) * f) * 255) for k in range(3)] + [255]
        rows.append(bytearray(px * 4))
    write(f"GoodsSort/Sprites/{name}.png", png_rgba(4, height, rows))


# ---- Dialogs of the level screen and the main menu ----

CREAM, BROWN, INK = "#FFF4E0", "#7A4A1E", "#5A3A22"
ORANGE, BLUE, GREEN, VIDEO, GOLD, GREY = "#BF5217", "#3566D0", "#2A8245", "#7048D6", "#9C5B00", "#7A6B5C"
LIFE = "❤️"
COIN = "🪙"


def label(name, value, pos, size, font=48, color=INK, anchor=(0.5, 0.5), align="MiddleCenter", bold=True):
    return {"name": name, "rect": rect(pos, size, anchor), "components": [
        {"type": "Text", "text": value, "fontSize": font, "bold": bold, "alignment": align, "color": color,
         "raycastTarget": False}]}


def ui_button(name, text_, pos, size, color, font=50, calls=(), extra=(), anchor=(0.5, 0.5), children=()):
    """A button with a centred label; `calls` are (target, method) of its onClick."""
    return {"name": name, "rect": rect(pos, size, anchor), "components": [
        {"type": "Image", "color": color},
        {"type": "Button", **({"onClick": [{"target": t, "method": m} for t, m in calls]} if calls else {})},
        *extra], "children": [
        {"name": "Label", "rect": rect(full=True), "components": [
            {"type": "Text", "text": text_, "fontSize": font, "bold": True, "alignment": "MiddleCenter",
             "color": "#FFFFFF", "raycastTarget": False}]}, *children]}


def close_button(box_size, calls=()):
    """The round-cornered ✕ in the box's top right corner."""
    w, h = box_size
    return ui_button("CloseButton", "✕", (w / 2 - 70, h / 2 - 70), (100, 100), GREY, 56, calls)


def bar_fill(name, pos, size, color, track="#E6D3B3"):
    """A read-only progress bar: a track with a horizontally filled image (the fill is set in code)."""
    return {"name": name, "rect": rect(pos, size), "components": [
        {"type": "Image", "color": track, "raycastTarget": False}], "children": [
        {"name": "Fill", "rect": rect(full=True), "components": [
            {"type": "Image", "color": color, "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
             "raycastTarget": False}]}]}


# What the back key presses on the dialogs without a ✕: the button that leads on, or home.
BACK_BUTTONS = {"FailPanel": "Home", "TimeOutPanel": "Home", "VictoryPanel": "NextLevel",
                "UnlockNewGoodPanel": "Continue"}


def modal(name, size, title, children, components=(), wait_for_clear=False):
    """A dialog: a dim over the screen (it takes the pointer) and its box, which scales in. The back
    key presses its ✕ (or the button BACK_BUTTONS names)."""
    names = [c.get("name") for c in children]
    back = BACK_BUTTONS.get(name, "CloseButton" if "CloseButton" in names else None)
    assert back is None or back in names, (name, back)
    box = {"name": "Box", "rect": rect((0, 0), size), "components": [{"type": "Image", "color": CREAM}],
           "children": ([label("Title", title, (0, size[1] / 2 - 100), (size[0] - 240, 110), 76, BROWN)] if title else [])
           + list(children)}
    return {"name": name, "active": False, "rect": rect(full=True), "components": [
        {"type": "Image", "color": "#00000099"},
        {"type": "UI.ModalPanel", **({"waitForClear": True} if wait_for_clear else {}),
         **({"backButton": f"Canvas/{name}/Box/{back}"} if back else {})}, *components],
        "children": [box]}


def wallet_row(path, y, time_label=True):
    """Gold and lives (with the lives countdown) side by side; the labels' paths for the panel's fields."""
    items = [label("GoldIcon", COIN, (-300, y), (80, 80), 56), label("Gold", "", (-170, y), (180, 80), 52, align="MiddleLeft"),
             label("HealthIcon", LIFE, (40, y), (80, 80), 52), label("Health", "", (130, y), (90, 80), 52, align="MiddleLeft")]
    if time_label:
        items.append(label("HealthTime", "", (290, y), (200, 80), 44, "#B0553A"))
    return items


def settings_rows(root, y0):
    """The music and sound switches: per switch an "on" and an "off" button at one place."""
    rows = []
    for k, (key, icon_on, icon_off, name) in enumerate((("Music", "🎵", "🎵", "音乐"), ("Sound", "🔊", "🔇", "音效"))):
        y = y0 - k * 170
        rows.append(ui_button(f"{key}On", f"{icon_on} {name}  开", (0, y), (560, 130), GREEN, 52))
        rows.append(ui_button(f"{key}Off", f"{icon_off} {name}  关", (0, y), (560, 130), GREY, 52) | {"active": False})
    return rows, {f: f"{root}/Box/{n}" for f, n in (("musicOnButton", "MusicOn"), ("musicOffButton", "MusicOff"),
                                                     ("soundOnButton", "SoundOn"), ("soundOffButton", "SoundOff"))}


def settings_panel(root, size=(860, 560), extra_rows=()):
    """The box holds its rows with an even margin below the last (the menu's adds vibration)."""
    rows, fields = settings_rows(root, size[1] / 2 - 250)
    return modal(root.split("/")[-1], size, "设置", rows + list(extra_rows) + [close_button(size)], [
        {"type": "UI.SettingsUIController", "closeButton": f"{root}/Box/CloseButton", **fields}])


def gold_offer(root):
    size = (860, 760)
    return modal(root.split("/")[-1], size, "免费金币", [
        label("Coin", COIN, (0, 150), (220, 200), 150),
        label("Caption", "当前金币", (-125, 0), (230, 80), 46, align="MiddleRight", bold=False),
        label("Gold", "", (120, 0), (220, 80), 52, GOLD, align="MiddleLeft"),
        ui_button("AdButton", f"🎬 看视频  {COIN} +100", (0, -190), (620, 140), VIDEO, 50),
        close_button(size)], [
        {"type": "UI.GetGoldPanel", "adBtn": f"{root}/Box/AdButton", "closeBtn": f"{root}/Box/CloseButton",
         "goldText": f"{root}/Box/Gold"}])


def lives_offer(root):
    size = (860, 880)
    return modal(root.split("/")[-1], size, "补充生命", [
        label("Heart", LIFE, (-70, 200), (160, 160), 120),
        label("Health", "", (70, 200), (160, 140), 96, "#B8262E", align="MiddleLeft"),
        label("Caption", "下一个生命", (-110, 60), (260, 80), 44, align="MiddleRight", bold=False),
        label("RestoreTime", "", (140, 60), (200, 80), 48, "#B0553A", align="MiddleLeft"),
        ui_button("SpendGold", f"{COIN} 900   {LIFE} +5", (0, -110), (620, 140), GOLD, 52),
        ui_button("WatchAd", f"🎬 看视频   {LIFE} +1", (0, -280), (620, 140), VIDEO, 52),
        close_button(size)], [
        {"type": "UI.GetHealthPanel", "healthText": f"{root}/Box/Health", "restoreTime": f"{root}/Box/RestoreTime",
         "watchAd": f"{root}/Box/WatchAd", "spendGold": f"{root}/Box/SpendGold",
         "closeButton": f"{root}/Box/CloseButton"}])


PROP_SPRITES = {"buyHintSprite": "GoodsSort/Sprites/PropHint", "buyFrozenSprite": "GoodsSort/Sprites/PropFreeze",
                "buyMagicSprite": "GoodsSort/Sprites/PropMagic", "buyRefreshSprite": "GoodsSort/Sprites/PropRefresh"}


def prop_panel():
    """The one purchase panel of the props; its parts are found by path under "Box"."""
    size = (880, 1060)
    icon = lambda name, x: {"name": name, "rect": rect((x, 0), (96, 96)), "components": [
        {"type": "Image", "preserveAspect": True, "raycastTarget": False}]}
    gold = ui_button("GoldButton", "", (0, -200), (640, 140), GOLD, 52, children=[
        icon("Image", -240), label("Coin", COIN, (-20, 0), (80, 80), 56),
        label("GoldNumber", "", (130, 0), (200, 90), 56, "#FFFFFF", align="MiddleLeft")])
    video = ui_button("AdButton", "", (0, -370), (640, 140), VIDEO, 50, children=[
        icon("Image", -240), label("Caption", "🎬 看视频获得", (60, 0), (440, 90), 50, "#FFFFFF")])
    return modal("PropPanel", size, "购买道具", [
        {"name": "PropInfo", "rect": rect((0, 190), (250, 250)), "components": [{"type": "Image", "color": "#FFE2B5"}],
         "children": [{"name": "LifeLongIcon", "rect": rect((0, 0), (200, 200)), "components": [
             {"type": "Image", "preserveAspect": True, "raycastTarget": False}]}]},
        label("Des", "", (0, 10), (760, 110), 44, INK, bold=False),
        {"name": "Wallet", "rect": rect((0, -90), (460, 80)), "children": [  # the player's gold
            label("Caption", "当前金币", (-90, 0), (230, 80), 42, INK, align="MiddleRight", bold=False),
            label("Coin", COIN, (55, 0), (70, 70), 50),
            label("Gold", "", (160, 0), (140, 80), 48, GOLD, align="MiddleLeft")]},
        gold, video, close_button(size)])


def fail_panel():
    root = "Canvas/FailPanel"
    size = (900, 1080)
    return modal("FailPanel", size, "没有空位了", [
        label("ProgressTitle", "", (0, 300), (800, 80), 48, "#B0553A"),
        bar_fill("Progress", (0, 200), (700, 56), "#7FD6A4"),
        label("ProgressText", "", (0, 200), (300, 56), 40, "#2B1A0E"),
        *wallet_row(root, 80),
        ui_button("GoldButton", f"{COIN} 700  继续", (0, -70), (640, 140), GOLD, 54),
        ui_button("AdButton", "🎬 看视频继续", (0, -240), (640, 140), VIDEO, 54),
        ui_button("Restart", f"重新开始 {LIFE}-1", (-165, -400), (310, 120), BLUE, 44),
        ui_button("Home", f"主页 {LIFE}-1", (165, -400), (310, 120), GREY, 44)], [
        {"type": "UI.FailPanel", **{f: f"{root}/Box/{n}" for f, n in (
            ("closeBtn", "Restart"), ("homeBtn", "Home"), ("adBtn", "AdButton"), ("goldBtn", "GoldButton"),
            ("progressImage", "Progress/Fill"), ("progressTitleText", "ProgressTitle"),
            ("progressText", "ProgressText"), ("goldText", "Gold"), ("healthText", "Health"),
            ("healthTimeText", "HealthTime"))}}])


def time_out_panel():
    root = "Canvas/TimeOutPanel"
    size = (900, 940)
    return modal("TimeOutPanel", size, "时间到!", [
        label("Spent", f"时间用完了，已消耗 1 个{LIFE}", (0, 250), (800, 80), 44, "#B0553A", bold=False),
        *wallet_row(root, 140),
        ui_button("Continue", "⏱ 免费 +1 分钟", (0, -20), (640, 140), GREEN, 54),
        ui_button("AdContinue", "🎬 看视频 +1 分钟", (0, -190), (640, 140), VIDEO, 54),
        ui_button("Home", "主页", (0, -350), (640, 120), BLUE, 50)], [
        {"type": "UI.RestartUIPanel", **{f: f"{root}/Box/{n}" for f, n in (
            ("goldText", "Gold"), ("healthText", "Health"), ("healthTimeText", "HealthTime"),
            ("restartGoldButton", "Continue"), ("restartAdButton", "AdContinue"), ("closeButton", "Home"))}}])


def victory_panel():
    root = "Canvas/VictoryPanel"
    size = (900, 1000)
    return modal("VictoryPanel", size, "过关!", [
        label("Cheer", "🎉", (0, 250), (200, 150), 110),
        label("StarIcon", "⭐", (-55, 120), (100, 100), 72),
        label("Stars", "", (60, 120), (130, 100), 72, GOLD, align="MiddleLeft"),
        label("UnlockCaption", "距离解锁新货物", (0, 20), (600, 70), 40, INK, bold=False),
        bar_fill("UnlockProgress", (0, -50), (640, 50), "#FFB36B"),
        label("UnlockProgressText", "", (0, -50), (300, 50), 38, "#2B1A0E"),
        ui_button("NextLevel", "下一关", (0, -200), (640, 140), ORANGE, 60),
        ui_button("Home", "主页", (0, -360), (640, 120), BLUE, 50)], [
        {"type": "UI.VictoryPanel", "victoryUnlockProgressText": f"{root}/Box/UnlockProgressText",
         "victoryUnlockProgress": f"{root}/Box/UnlockProgress/Fill", "starText": f"{root}/Box/Stars"}],
        wait_for_clear=True)


def unlock_panel():
    size = (900, 1060)
    slots = [{"name": f"Slot{k + 1}", "rect": rect(((k % 3 - 1) * 250, 125 - (k // 3) * 250), (220, 220)),
              "components": [{"type": "Image", "color": "#FFE2B5", "raycastTarget": False}]} for k in range(6)]
    return modal("UnlockNewGoodPanel", size, "解锁新货物!", [
        label("Caption", "它们会出现在后面的关卡里", (0, 300), (800, 70), 42, INK, bold=False),
        {"name": "Goods", "rect": rect((0, -10), (760, 480)), "children": slots},
        ui_button("Continue", "太棒了", (0, -390), (560, 140), ORANGE, 58)],
        [{"type": "UI.UnlockPanel"}], wait_for_clear=True)


def pause_panel():
    size = (860, 860)
    return modal("PausePanel", size, "暂停", [
        ui_button("Continue", "继续", (0, 150), (560, 140), ORANGE, 58),
        ui_button("Restart", "重新开始", (0, -20), (560, 130), BLUE, 52),
        ui_button("Home", "主页", (0, -180), (560, 130), GREY, 52),
        label("Cost", f"重新开始或回主页会消耗 1 个{LIFE}", (0, -320), (760, 70), 38, "#B0553A", bold=False),
        close_button(size)])


def level_panels():
    """The level screen's dialogs in drawing order (later ones over earlier ones)."""
    return [pause_panel(), settings_panel("Canvas/SettingsPanel"), fail_panel(), time_out_panel(),
            victory_panel(), unlock_panel(), lives_offer("Canvas/GetHealthPanel"), prop_panel(),
            gold_offer("Canvas/GetGoldPanel")]


LEVEL_PANEL_FIELDS = {
    "pausePanel": "Canvas/PausePanel", "victoryPanel": "Canvas/VictoryPanel", "timeOutPanel": "Canvas/TimeOutPanel",
    "unlockNewGoodPanel": "Canvas/UnlockNewGoodPanel", "getGoldPanel": "Canvas/GetGoldPanel",
    "propPanel": "Canvas/PropPanel", "failPanel": "Canvas/FailPanel", "restartUIPanel": "Canvas/TimeOutPanel",
    "getHealthPanel": "Canvas/GetHealthPanel", "hint": "Canvas/Hint",
    "pauseContinueButton": "Canvas/PausePanel/Box/Continue", "pauseCloseButton": "Canvas/PausePanel/Box/CloseButton",
    "pauseRestartButton": "Canvas/PausePanel/Box/Restart", "pauseHomeButton": "Canvas/PausePanel/Box/Home",
    "victoryNextLevelButton": "Canvas/VictoryPanel/Box/NextLevel", "victoryHomeLevelButton": "Canvas/VictoryPanel/Box/Home",
    "unlockNewGoodButton": "Canvas/UnlockNewGoodPanel/Box/Continue"}


def hint_toast():
    """The level screen's short message, over every dialog (a purchase's answer shows on its panel)
    and below their boxes, above the prop bar; light lettering on a dark box, readable over goods."""
    return {"name": "Hint", "active": False, "rect": rect((0, -650), (940, 130)), "components": [
        {"type": "Image", "color": "#3A2414E6", "raycastTarget": False}], "children": [
        {"name": "Text", "rect": rect(full=True), "components": [
            {"type": "Text", "text": "", "fontSize": 44, "bold": True, "alignment": "MiddleCenter",
             "color": "#FFFFFF", "raycastTarget": False}]}]}


def persistent_ui():
    """The cover the host can raise over every screen; it survives scene loads."""
    return {"name": "PersistentUI", "rect": {}, "components": [
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": 1, "matchWidthOrHeight": 0.5},
        {"type": "UI.PersistentUIManager", "cover": "PersistentUI/Cover"}], "children": [
        {"name": "Cover", "active": False, "rect": rect(full=True), "components": [{"type": "Image", "color": "#1C2333F0"}],
         "children": [label("Wait", "⏳ 请稍候…", (0, 0), (800, 120), 60, "#FFFFFF")]}]}


# ---- The main menu ("Main") ----

def pill(name, pos, size, children, anchor=(0.5, 1)):
    return {"name": name, "rect": rect(pos, size, anchor), "components": [
        {"type": "Image", "color": "#5A3A2266", "raycastTarget": False}], "children": children}


def menu_top_bar():
    plus = lambda name: ui_button(name, "+", (0, 0), (72, 72), GREEN, 56)
    gold = pill("GoldPill", (-170, -100), (300, 100), [
        label("Icon", COIN, (-110, 0), (70, 70), 54), label("Gold", "", (0, 0), (150, 80), 48, "#FFFFFF"),
        plus("AddMoney") | {"rect": rect((112, 0), (72, 72))}])
    lives = pill("LivesPill", (190, -100), (340, 100), [
        label("Icon", LIFE, (-130, 0), (70, 70), 50), label("Health", "", (-70, 0), (60, 80), 48, "#FFFFFF"),
        label("MainTime", "", (30, 0), (130, 80), 40, "#FFE07A"),
        plus("AddHealth") | {"rect": rect((132, 0), (72, 72))}])
    return {"name": "TopBar", "rect": rect(full=True), "children": [
        ui_button("Back", "◀ 返回", (115, -100), (190, 110), "#5A3A22AA", 44, extra=[{"type": "HomeBtn"}],
                  anchor=(0, 1)),
        gold, lives,
        ui_button("Settings", "⚙️", (-90, -100), (110, 110), "#5A3A22AA", 60, anchor=(1, 1))]}


def menu_pages():
    # The pages and the tab bar keep above a banner the host shows along the bottom.
    safe = {"type": "GameExtension.SafeAreaFitter"}
    main_page = {"name": "MainPanel", "rect": rect(full=True), "components": [
        {"type": "Image", "sprite": "GoodsSort/Sprites/MenuMain"}, safe], "children": [
        label("Title", "🛒 货架整理", (0, 560), (1000, 170), 120, BROWN),
        label("Shelf", "🍎🍌🍇🍓\n🥕🧀🍩🧸", (0, 250), (900, 380), 130),
        pill("StarPill", (0, -20), (360, 110), [
            label("Icon", "⭐", (-110, 0), (90, 90), 64),
            label("Stars", "", (30, 0), (200, 90), 60, "#FFFFFF", align="MiddleLeft")], anchor=(0.5, 0.5)),
        ui_button("LevelButton", "", (0, -280), (720, 260), ORANGE, 50, children=[
            label("LevelText", "", (0, 40), (660, 120), 96, "#FFFFFF"),
            label("Sub", "▶ 开始游戏", (0, -70), (500, 70), 48, "#FFF3E0", bold=False)]),
        ui_button("MoreGame", "🎮 更多游戏", (0, -560), (420, 110), "#5A3A2288", 44)]}
    rows = [label(f"Row{k + 1}", "", (40, 70 - k * 105), (680, 100), 50, INK, align="MiddleLeft") for k in range(5)]
    rank_page = {"name": "RankPanel", "rect": rect(full=True), "components": [
        {"type": "Image", "sprite": "GoodsSort/Sprites/MenuRank"}, safe,
        {"type": "UI.RankPage", "starText": "Canvas/RankPanel/Card/Stars", "levelText": "Canvas/RankPanel/Card/Level",
         "rows": [f"Canvas/RankPanel/Card/Row{k + 1}" for k in range(5)], "emptyText": "Canvas/RankPanel/Card/Empty"}],
        "children": [
            label("Title", "🏆 排行榜", (0, 620), (900, 150), 100, BROWN),
            label("Sub", "本机记录", (0, 520), (600, 70), 44, INK, bold=False),
            {"name": "Card", "rect": rect((0, -40), (880, 1000)), "components": [{"type": "Image", "color": "#FFF4E0E6"}],
             "children": [
                 label("StarsCaption", "⭐ 星星", (-200, 400), (300, 90), 52, INK),
                 label("Stars", "", (200, 400), (300, 90), 60, GOLD),
                 label("LevelCaption", "🏁 当前关卡", (-200, 290), (340, 90), 52, INK),
                 label("Level", "", (200, 290), (300, 90), 56, BROWN),
                 label("BestCaption", "最佳关卡", (0, 160), (600, 80), 48, "#B0553A"),
                 *rows,
                 label("Empty", "还没有过关记录，快去挑战吧!", (0, -100), (800, 90), 44, INK, bold=False)]}]}
    tabs = {"name": "BottomPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                            "anchoredPosition": [0, 0], "sizeDelta": [0, 180]},
            "components": [{"type": "Image", "color": "#3B2F4A"}, safe], "children": [
        ui_button("HomeTab", "🏠 首页", (-270, 90), (500, 150), "#BF5217", 54, anchor=(0.5, 0)),
        ui_button("RankTab", "🏆 排行", (270, 90), (500, 150), "#3F384D", 54, anchor=(0.5, 0))]}
    return [main_page, rank_page, tabs]


def more_game_panel():
    size = (860, 720)
    return modal("MoreGamePanel", size, "更多游戏", [
        label("Game", "🪝 拔钩解谜", (0, 160), (700, 110), 72, BLUE),
        label("Des", "在首页选择另一款游戏", (0, 40), (760, 80), 44, INK, bold=False),
        ui_button("GoHome", "去首页", (0, -150), (520, 140), ORANGE, 56, extra=[{"type": "HomeBtn"}]),
        close_button(size, [("Canvas/MoreGamePanel", "Hide")])])


def loading_screen():
    """Covers the menu until the tables are in: the game's name, a filling bar, the notice."""
    return {"name": "Loading", "active": False, "rect": rect(full=True), "components": [
        {"type": "Image", "sprite": "Sprites/GoodsSortLoading"},  # takes every press meant for the menu
        {"type": "Loading", "progress": "Canvas/Loading/Bar/Fill", "authorText": "Canvas/Loading/Notice"}],
        "children": [
            label("Title", "🛒 货架整理", (0, 300), (1000, 200), 110, "#FFFFFF"),
            label("Goods", "🍎 🥑 🍓 🥕 🍇", (0, 100), (900, 150), 90, "#FFFFFF"),
            bar_fill("Bar", (0, -260), (760, 56), "#FFFFFF", "#00000040"),
            label("Wait", "加载中…", (0, -360), (600, 80), 46, "#FFFFFF", bold=False),
            label("Notice", "", (0, 80), (1000, 70), 34, "#FFFFFFCC", anchor=(0.5, 0), bold=False)]}


def main_menu_scene():
    vib = ui_button("Vibration", "", (0, -225), (560, 130), GREEN, 52)  # the third row of the settings
    menu_fields = {f: f"Canvas/{p}" for f, p in (
        ("goldText", "TopBar/GoldPill/Gold"), ("healthText", "TopBar/LivesPill/Health"),
        ("mainTimeText", "TopBar/LivesPill/MainTime"), ("addMoney", "TopBar/GoldPill/AddMoney"),
        ("addHealth", "TopBar/LivesPill/AddHealth"), ("settingButton", "TopBar/Settings"),
        ("starText", "MainPanel/StarPill/Stars"), ("levelText", "MainPanel/LevelButton/LevelText"),
        ("levelButton", "MainPanel/LevelButton"), ("moreGame", "MainPanel/MoreGame"),
        ("bottomMainButton", "BottomPanel/HomeTab"), ("bottomRankButton", "BottomPanel/RankTab"),
        ("mainPanel", "MainPanel"), ("rankPanel", "RankPanel"), ("bottomPanel", "BottomPanel"),
        ("settingsPanel", "SettingsPanel"), ("settingsUIController", "SettingsPanel"), ("healthPanel", "GetHealthPanel"),
        ("getGoldPanel", "GetGoldPanel"), ("vibrationToggle", "SettingsPanel/Box/Vibration"),
        ("moreGamePanel", "MoreGamePanel"))}
    canvas = {"name": "Canvas", "rect": {}, "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": 1, "matchWidthOrHeight": 0.5},
        {"type": "MainUIManager", **menu_fields, "loadingPanel": "Canvas/Loading"}], "children": [
        *menu_pages(), menu_top_bar(),
        settings_panel("Canvas/SettingsPanel", (860, 730), [vib]),
        gold_offer("Canvas/GetGoldPanel"), lives_offer("Canvas/GetHealthPanel"), more_game_panel(), loading_screen()]}
    camera_ = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
               "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": "#FFE3B8",
                               "backgroundColorBottom": "#F6A96B"}]}
    return {"objects": [
        game_root(), camera_, {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        canvas, persistent_ui()]}


def panel_content():
    prop_icons()
    vertical_gradient("MenuMain", "#FFE3B8", "#F6A96B")
    vertical_gradient("MenuRank", "#CFE3FF", "#8FB4E8")
    write("Scenes/Main.json", main_menu_scene())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--empty-slots", type=int, default=4, help="empty front slots per level (startEmptySlotCount)")
    ap.add_argument("--levels", type=int, default=220)
    args = ap.parse_args()
    goods()
    contact_shadow_look()
    shelf_materials()
    tutorial()
    tables(args.levels)
    scenes(args.empty_slots)
    panel_content()


if __name__ == "__main__":
    main()
