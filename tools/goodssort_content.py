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

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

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
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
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
                 "components": [{"type": "TextMesh", "text": e, "size": 0.8}]},
            ],
        })
    return len(emoji)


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
    return {"name": name, "position": pos, "children": [
        {"name": "Container", "tag": kind, "components": [{"type": "Container"}], "children": [
            {"name": "FrontGroup", "children": front},
            {"name": "BackGroup", "children": back},
            board, wall,
        ]}]}


COLS = [-4.2, 0.0, 4.2]
ROWS = [5.6, 2.4, -0.8, -4.0]


def layout(name, normal, dantui):
    """Normal shelves fill a 3-column grid from the top; one-way shelves take the last cells."""
    cells = normal + dantui
    rows = (cells + 2) // 3
    shelves = []
    for i in range(cells):
        r, c = divmod(i, 3)
        in_row = min(3, cells - r * 3)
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


def button(name, label, pos, target, method, size=(420, 130), color="#FF8A3D", anchor=(0.5, 0.5), font=52):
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
    b = button(name, label, pos, "Canvas/BottomPanel", method, (235, 170), "#5BAF6A", font=40)
    b["children"].append({"name": "Count", "rect": rect((-44, -28), (80, 52), (1, 1)), "components": [
        {"type": "Image", "color": "#E8504A", "raycastTarget": False}], "children": [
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
COMBO_LABELS = [("不错!", "#4CC38A"), ("很好!", "#5B8DEF"), ("太棒了!", "#FF8A3D"), ("完美!", "#E8504A"),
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
    for k, (label, color) in enumerate(COMBO_LABELS):
        write(f"GoodsSort/Combo{k}.json", {"name": f"Combo{k}", "rect": rect((0, 0), (440, 130), (0, 0)), "components": [
            {"type": "Image", "color": color, "raycastTarget": False}], "children": [
            {"name": "Label", "rect": rect(full=True), "components": [
                {"type": "Text", "text": label, "fontSize": 80, "bold": True, "alignment": "MiddleCenter",
                 "color": "#FFFFFF", "raycastTarget": False}]}]})
    write("GoodsSort/CollectEffect.json", {"name": "CollectEffect", "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "burstCount": 24, "startLifetime": 0.6, "startSpeed": 4,
         "startSize": 0.25, "endSize": 0, "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.6, 0.2, 0],
         "gravity": 4}]})


def game_manager_rewards():
    """The GameManager fields of the rewards' templates and layers."""
    return {"collectEffect": "res:GoodsSort/CollectEffect", "starPrefab": "res:GoodsSort/Star",
            "comboPrefabs": [f"res:GoodsSort/Combo{k}" for k in range(len(COMBO_LABELS))],
            "combosParent": "Canvas/Combos"}


def hint_box():
    """The box behind the hint's message: drawn first, so the head-up display's text lies on it."""
    return {"name": "Hint", "active": False, "rect": rect((0, 300), (940, 130)), "components": [
        {"type": "Image", "color": "#3A2414E6", "raycastTarget": False}]}


def with_click_sound(b):
    """The button also plays the click sound."""
    b["components"][1]["onClick"].append({"target": "GameRoot", "method": "PlayClickSound"})
    return b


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
    }
    ui = "Canvas"
    props = [("Hint", "💡 提示", "ClickHint"), ("Froze", "❄ 冰冻", "ClickFroze"), ("Magic", "🪄 魔杖", "ClickMagic"),
             ("Refresh", "🔄 刷新", "ClickRefresh")]
    canvas = {"name": "Canvas", "rect": {}, "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        level_ui], "children": [
        hint_box(),
        {"name": "UpperPanel", "rect": rect(full=True), "components": [
            {"type": "UI.LevelHudView", "levelLabel": "Canvas/UpperPanel/Level", "timeLabel": "Canvas/UpperPanel/Time",
             "progressLabel": "Canvas/UpperPanel/Progress", "starLabel": "Canvas/UpperPanel/Stars",
             "comboLabel": "Canvas/UpperPanel/Combo", "hintLabel": "Canvas/UpperPanel/HintText",
             "progressBar": "Canvas/UpperPanel/ProgressBar", "comboBar": "Canvas/UpperPanel/ComboBar",
             "propCounts": [f"Canvas/BottomPanel/{n}/Count/Label" for n, _, _ in props]}], "children": [
            button("PauseButton", "II", (-90, -90), ui, "ClickPause", (120, 120), "#5B8DEF", (1, 1)),
            {"name": "ProgressStar", "rect": rect((-350, -90), (10, 10), (1, 1))},  # the star of the counter
            text("Level", "", (140, -90), (260, 100), 56, anchor=(0, 1)),
            text("Time", "", (0, -90), (300, 100), 64, "#FFE07A", (0.5, 1)),
            text("Stars", "", (-300, -90), (260, 100), 52, anchor=(1, 1)),
            bar("ProgressBar", (0, -190), (640, 44), "#4CC38A"),
            text("Progress", "", (0, -190), (500, 60), 40, anchor=(0.5, 1)),
            text("Combo", "", (0, -270), (600, 80), 56, "#FF8A3D", (0.5, 1)),
            bar("ComboBar", (0, -330), (420, 22), "#FF8A3D"),
            text("HintText", "", (0, 300), (1000, 110), 44)]},
        {"name": "HintPanel", "rect": rect(full=True)},
        *reward_layers(),  # under the panels
        panel("PausePanel", title="暂停", children=[
            button("Continue", "继续", (0, 60), ui, "ClosePausePanel"),
            button("Restart", "重新开始", (0, -100), ui, "PauseRestart"),
            button("Home", "主页", (0, -260), ui, "PauseLoadMain", color="#5B8DEF")]),
        panel("VictoryPanel", title="过关!", children=[
            button("NextLevel", "下一关", (0, -40), ui, "LoadNextLevel"),
            button("Home", "主页", (0, -200), ui, "LoadMain", color="#5B8DEF")]),
        panel("TimeOutPanel", title="时间到!", children=[
            button("Restart", "再试一次", (0, -40), ui, "PauseRestart"),
            button("Home", "主页", (0, -200), ui, "LoadMain", color="#5B8DEF")]),
        panel("UnlockNewGoodPanel", title="解锁新货物!", children=[
            {"name": f"Slot{k + 1}", "rect": rect(((k % 3 - 1) * 200, 60 - (k // 3) * 180), (160, 160))} for k in range(6)] + [
            button("Continue", "好的", (0, -260), ui, "ClickUnlockNewGood")]),
        panel("GetGoldPanel", title="金币"), panel("PropPanel", title="道具不足"),
        panel("FailPanel", title="没有空位了", children=[
            button("Restart", "重新开始", (0, -40), ui, "PauseRestart"),
            button("Home", "主页", (0, -200), ui, "LoadMain", color="#5B8DEF")]),
        panel("FrozenEffect", shade=False, children=[
            {"name": "Frost", "rect": rect(full=True), "components": [{"type": "Image", "color": "#9FD8FF55"}]}]),
        {"name": "Canvas720", "rect": rect(full=True)},
        {"name": "DanTuiRoot", "rect": rect(full=True)},
        {"name": "BottomPanel", "rect": rect((0, 130), (1040, 200), (0.5, 0)), "components": [{"type": "BottomPanel"}],
         "children": [prop_button(n, label, ((i - 1.5) * 255, 0), m) for i, (n, label, m) in enumerate(props)]},
    ]}
    level_root = {"name": "LevelRoot", "components": [
        {"type": "GameManager", "goodUnlock": "Canvas/UnlockNewGoodPanel", **game_manager_rewards()},
        {"type": "ComboManager"},
        {"type": "LevelManager", "startEmptySlotCount": empty_slots,
         "trailPrefab": "res:GoodsSort/Layouts/TrailNovice_3x1", "trailAnimPrefab": "res:GoodsSort/TrailAnim"},
        {"type": "InputManager3D"}, {"type": "PropManager"},
    ]}
    reward_templates()
    event_system = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
    write("Scenes/Level.json", {"objects": [game_root(), camera(), event_system, level_root, canvas]})
    menu_canvas = {"name": "Canvas", "rect": {}, "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
        "children": [
            text("Title", "🛒 货架整理", (0, 300), (1000, 200), 110),
            with_click_sound(button("Play", "开始游戏", (0, -100), "Menu", "ClickLevel", (620, 200), font=72))]}
    write("Scenes/Main.json", {"objects": [
        game_root(), camera(), event_system,
        {"name": "Menu", "components": [{"type": "MainUIManager"}]},
        {"name": "Loading", "components": [{"type": "Loading"}]},
        menu_canvas,
    ]})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--empty-slots", type=int, default=4, help="empty front slots per level (startEmptySlotCount)")
    ap.add_argument("--levels", type=int, default=220)
    args = ap.parse_args()
    goods()
    shelf_materials()
    tutorial()
    tables(args.levels)
    scenes(args.empty_slots)


if __name__ == "__main__":
    main()
