"""The Tugwick in-level screens for tools/tugwick_levelgen.py: the level and challenge heads-up
displays, the help and rescue panels, the clear screen with its bonus bar and gifts, the failure
panels with their emoji faces, and the pictures they use.

Every builder returns plain scene-file objects; `base` is the path of the object's parent in the
scene (references inside a scene file are full paths from a root object).
"""
import math
import os
import struct
import zlib

INK = "#3A2E5F"         # dark lettering on the light panels
PAPER = "#FFF8E7"       # panel face
GREEN = "#3DBE6B"       # video (reward) buttons
ORANGE = "#FF9F1C"      # plain actions
GREY = "#A7A3B5"        # declining
SKY = "#5BC0EB"
GOLD = "#FFC233"
SEGMENTS = [(2, "#6CC56C"), (3, "#4FA3E3"), (4, "#9B6BDF"), (5, "#F0534F"), (4, "#9B6BDF"), (3, "#4FA3E3"), (2, "#6CC56C")]
BAR_WIDTH = 660         # the bonus bar, in its own layout units; the needle sweeps 80 .. 580 over it
CONFETTI = ["#FF5A5F", "#FFC233", "#3DBE6B", "#4FA3E3", "#9B6BDF", "#FF80AB"]


# ---- pictures ---------------------------------------------------------------------------------------

def _png(path, w, h, pixel):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a) floats 0..1 with y = 0 at the top."""
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r, g, b, a = pixel(x, y)
            row += bytes(int(max(0, min(1, v)) * 255 + 0.5) for v in (r, g, b, a))
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def _rounded_alpha(x, y, w, h, r):
    """Coverage of pixel (x, y) by a w x h rectangle with corners of radius r (antialiased)."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def sprites(root):
    """White rounded shapes tinted by their images (the coin is the menu art's)."""
    folder = os.path.join(root, "Tugwick/Sprites")
    # Rounded rectangles in the proportions they are drawn at (pictures stretch with their images).
    for name, w, h, r in (("panel", 184, 256, 22), ("button", 192, 60, 24), ("chip", 160, 80, 30), ("bar", 240, 40, 18),
                          ("tile", 128, 128, 34)):
        _png(os.path.join(folder, name + ".png"), w, h, lambda x, y, w=w, h=h, r=r: (1, 1, 1, _rounded_alpha(x, y, w, h, r)))
    frost_picture().save(os.path.join(folder, "frost.png"))


def frost_picture(w=270, h=480):
    """The frost over the screen while time is frozen: white rime thick at the edges and fading
    towards the middle, with ice crystals growing in from the edges and corners (stretched over
    the screen, so drawn at a quarter of its size)."""
    import random
    from tugwick_raster import Picture
    p = Picture(w, h)
    reach = 0.2 * w
    for y in range(h):
        for x in range(w):
            d = min(x + 0.5, w - x - 0.5, y + 0.5, (h - y - 0.5) * 0.8)
            if d < reach:
                p.blend(x, y, (0.93, 0.98, 1.0, 1.0), 0.88 * (1 - d / reach) ** 1.6)
    rng = random.Random(7)

    def crystal(x, y, angle, length, width):
        # A branch with two side twigs at 60 degrees on each side, then a smaller one at its end.
        ex, ey = x + math.cos(angle) * length, y + math.sin(angle) * length
        p.stroke([(x, y), (ex, ey)], width, (1, 1, 1, 0.9))
        for t in (0.45, 0.75):
            mx, my = x + (ex - x) * t, y + (ey - y) * t
            for side in (-1, 1):
                a = angle + side * math.pi / 3
                p.stroke([(mx, my), (mx + math.cos(a) * length * 0.3, my + math.sin(a) * length * 0.3)],
                         max(1.0, width * 0.7), (1, 1, 1, 0.85))
    for _ in range(26):  # along the edges, pointing inwards
        edge = rng.randrange(4)
        u = rng.random()
        x, y, inward = [(u * w, 0, math.pi / 2), (u * w, h, -math.pi / 2), (0, u * h, 0), (w, u * h, math.pi)][edge]
        crystal(x, y, inward + rng.uniform(-0.6, 0.6), rng.uniform(14, 30), rng.uniform(1.4, 2.4))
    for cx, cy in ((0, 0), (w, 0), (0, h), (w, h)):  # fans in the corners
        towards = math.atan2(h / 2 - cy, w / 2 - cx)
        for k in range(5):
            crystal(cx, cy, towards + (k - 2) * 0.3, rng.uniform(34, 52), 2.6)
    return p




# ---- widgets ----------------------------------------------------------------------------------------

def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def at(x, y, w, h):
    """A rectangle of w x h centred at (x, y) from its parent's centre."""
    return rect((0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def fill():
    return rect((0, 0), (1, 1))


def text(name, value, r, size=48, color=INK, bold=True, align="MiddleCenter", active=True):
    o = {"name": name, "rect": r, "components": [{"type": "Text", "text": value, "fontSize": size, "bold": bold,
                                                 "alignment": align, "color": color, "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def image(name, r, color, sprite=None, children=(), raycast=False, extra=()):
    comp = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        comp["sprite"] = sprite
    return {"name": name, "rect": r, "components": [comp] + list(extra), "children": list(children)}


def button(name, r, color, children):
    """A button drawn by the engine as a raised key (rounded corners and depth given when the scene
    is written)."""
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": color}, {"type": "Button"}],
            "children": children}


def label_button(name, value, r, color=ORANGE, size=52):
    return button(name, r, color, [text("Label", value, fill(), size, "#FFFFFF")])


# The engine's card look of a modal panel: rounded, outlined, with a soft shadow.
CARD_LOOK = {"cornerRadius": 48, "outlineWidth": 5, "outlineColor": "#00000040", "shadow": 40}


def panel_frame(name, size, children, *components):
    """A modal panel face, at scale 0 until the panel manager grows it."""
    return {"name": name, "rect": at(0, 0, *size), "scale": [0, 0, 0],
            "components": [dict(CARD_LOOK, type="Image", color=PAPER, raycastTarget=True), *components],
            "children": children}


def chip(name, r, caption, value_name, value, color="#00000055", value_color="#FFFFFF"):
    """A rounded counter: a small caption over a big number."""
    return image(name, r, color, "Tugwick/Sprites/chip", children=[
        text("Caption", caption, rect((0, 0.55), (1, 1), (0, -4)), 34, "#FFFFFFCC", False),
        text(value_name, value, rect((0, 0), (1, 0.62), (0, 6)), 64, value_color)])


# ---- faces --------------------------------------------------------------------------------------------

def _keys(*pairs):
    return [{"time": t, "value": list(v)} for t, v in pairs]


def face(name, base, r):
    """The emoji face of the failure panels: a heart-eyes smile that hopes, then tears."""
    smile_len, cry_len = 1.1, 1.4
    clips = [
        {"name": "HearEyesEmojiSmile", "length": smile_len, "loop": False, "tracks": [
            {"path": "Smile", "property": 2, "keys": _keys((0, (0, 0, 1)), (0.35, (1.25, 1.25, 1)), (0.55, (0.92, 0.92, 1)),
                                                           (0.75, (1.05, 1.05, 1)), (1.1, (1, 1, 1)))},
            {"path": "Smile", "property": 1, "keys": _keys((0, (0, 0, 0)), (0.55, (0, 0, -10)), (0.8, (0, 0, 8)), (1.1, (0, 0, 0)))},
            {"path": "Cry", "property": 2, "keys": _keys((0, (0, 0, 1)), (1.1, (0, 0, 1)))},
            {"path": "TearL", "property": 2, "keys": _keys((0, (0, 0, 1)), (1.1, (0, 0, 1)))},
            {"path": "TearR", "property": 2, "keys": _keys((0, (0, 0, 1)), (1.1, (0, 0, 1)))}]},
        {"name": "CryingEmojiAnimation", "length": cry_len, "loop": True, "tracks": [
            {"path": "Smile", "property": 2, "keys": _keys((0, (0, 0, 1)), (cry_len, (0, 0, 1)))},
            {"path": "Cry", "property": 2, "keys": _keys((0, (1, 1, 1)), (0.35, (1.06, 0.94, 1)), (0.7, (1, 1, 1)),
                                                         (1.05, (1.06, 0.94, 1)), (cry_len, (1, 1, 1)))},
            {"path": "Cry", "property": 1, "keys": _keys((0, (0, 0, -4)), (0.35, (0, 0, 4)), (0.7, (0, 0, -4)),
                                                         (1.05, (0, 0, 4)), (cry_len, (0, 0, -4)))},
            {"path": "TearL", "property": 0, "keys": _keys((0, (-62, 10, 0)), (cry_len, (-78, -150, 0)))},
            {"path": "TearL", "property": 2, "keys": _keys((0, (0.4, 0.4, 1)), (0.2, (1, 1, 1)), (1.0, (0.9, 0.9, 1)),
                                                           (cry_len, (0, 0, 1)))},
            {"path": "TearR", "property": 0, "keys": _keys((0, (62, 10, 0)), (0.7, (70, -70, 0)), (cry_len, (78, -150, 0)))},
            {"path": "TearR", "property": 2, "keys": _keys((0, (0, 0, 1)), (0.5, (0.4, 0.4, 1)), (0.7, (1, 1, 1)),
                                                           (cry_len, (0.2, 0.2, 1)))}]},
    ]
    return {"name": name, "rect": r,
            "components": [{"type": "Animation", "clips": clips},
                           {"type": "CryAnimator", "animation": f"{base}/{name}"}],
            "children": [text("Smile", "😍", at(0, 0, 260, 260), 200),
                         dict(text("Cry", "😭", at(0, 0, 260, 260), 200), scale=[0, 0, 1]),
                         dict(text("TearL", "💧", at(-62, 10, 80, 80), 60), scale=[0, 0, 1]),
                         dict(text("TearR", "💧", at(62, 10, 80, 80), 60), scale=[0, 0, 1])]}


# ---- help and rescue panels --------------------------------------------------------------------------

def functional_panel(name, base, component, title, icon, unit, caption, use_text, extra=None):
    """A help offered a limited number of times for a rewarded video: what one use gives (the
    number is the panel's parameter), the uses so far, and the video and decline buttons."""
    me = f"{base}/{name}"
    comp = {"type": component, "canBackByMask": False, "functionalBtn": f"{me}/Use", "cancelBtn": f"{me}/Cancel",
            "functionParameterText": f"{me}/Offer/Amount", "usedCountText": f"{me}/Used"}
    comp.update(extra or {})
    return panel_frame(name, (860, 1080), [
        text("Title", title, rect((0, 1), (1, 1), (0, -100), (0, 130)), 70),
        image("Offer", at(0, 150, 640, 340), "#F3E9D2", "Tugwick/Sprites/panel", children=[
            text("Icon", icon, at(-170, 0, 240, 240), 170),
            text("Amount", "0", at(90, 40, 260, 190), 150, "#E8453C"),
            text("Unit", unit, at(90, -95, 260, 80), 54, INK),
        ]),
        text("Caption", caption, at(0, -100, 760, 90), 44, "#6B5F8A", False),
        text("Used", "已使用次数0/0", at(0, -180, 760, 70), 40, "#8C84A6", False),
        button("Use", at(0, -300, 560, 150), GREEN, [text("Icon", "🎬", at(-190, 0, 110, 110), 72, "#FFFFFF"),
                                                    text("Label", use_text, at(40, 0, 380, 130), 54, "#FFFFFF")]),
        label_button("Cancel", "算了", at(0, -465, 360, 100), GREY, 44),  # 40 units below the video button
    ], comp)


# ---- clear screen -------------------------------------------------------------------------------------

def bonus_bar(name, base, r):
    me = f"{base}/{name}"
    width = BAR_WIDTH / len(SEGMENTS)
    segments = []
    for i, (mult, color) in enumerate(SEGMENTS):
        seg = f"Seg{i}"
        segments.append({
            "name": seg, "rect": rect((0, 0.5), (0, 0.5), (width * (i + 0.5), 0), (width - 6, 96)),
            "components": [{"type": "Image", "color": color, "sprite": "Tugwick/Sprites/button", "raycastTarget": False},
                           {"type": "BonusBarSegment", "Multiplier": mult, "_label": f"{me}/Segments/{seg}/Label",
                            "_bigLabel": f"{me}/Segments/{seg}/Label", "_outlineColor": color}],
            "children": [text("Label", f"×{mult}", rect((0, 0), (1, 1)), 46, "#FFFFFF")]})
    return {"name": name, "rect": r,
            "components": [{"type": "CanvasGroup"},
                           {"type": "BonusBar", "_segmentsHolder": f"{me}/Segments",
                            "_segments": [f"{me}/Segments/Seg{i}" for i in range(len(SEGMENTS))],
                            "_picker": f"{me}/Needle", "_canvasGroup": me, "_tickSound": "Sounds/Needle_tick"}],
            "children": [
                image("Back", rect((0, 0), (1, 1), (0, 0), (16, 16)), "#3A2E5F", "Tugwick/Sprites/button"),
                {"name": "Segments", "rect": fill(), "children": segments},
                # The needle stands above the bar, its tip on the segment's top edge: the segment
                # it stops on keeps its value in sight.
                {"name": "Needle", "rect": rect((0, 0.5), (0, 0.5), (80, 58), (70, 150), (0.5, 0.5)),
                 "children": [image("Stem", at(0, 62, 18, 44), INK),
                              image("Core", at(0, 62, 8, 38), "#FFFFFF"),
                              text("Shadow", "▼", at(0, 17, 96, 84), 80, INK),
                              text("Arrow", "▼", at(0, 19, 80, 70), 64, GOLD)]},
            ]}


def rewarded_bar(name, base, r):
    me = f"{base}/{name}"
    return {"name": name, "rect": r,
            "components": [{"type": "RewardedBar", "rewardsHolder": me, "fill": f"{me}/Track/Fill",
                            "giftIcon": f"{me}/Gift"}],
            "children": [
                text("Caption", "礼物进度", rect((0, 0.5), (0, 0.5), (0, 0), (200, 60), (0, 0.5)), 36, "#6B5F8A", False),
                image("Track", rect((0, 0.5), (1, 0.5), (100, 0), (-300, 40)), "#E3D8C1", "Tugwick/Sprites/bar", children=[
                    {"name": "Fill", "rect": fill(),
                     "components": [{"type": "Image", "color": GOLD, "sprite": "Tugwick/Sprites/bar", "imageType": "Filled",
                                     "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]}]),
                text("Gift", "🎁", rect((1, 0.5), (1, 0.5), (-50, 4), (100, 100)), 76),
            ]}


def coin_counter(name, base, r):
    """The coin counter the flying coins land in."""
    me = f"{base}/{name}"
    return image(name, r, "#3A2E5F", "Tugwick/Sprites/chip", children=[
        image("Icon", rect((0, 0.5), (0, 0.5), (50, 0), (70, 70)), "#FFFFFF", "Tugwick/Sprites/coin"),
        {"name": "Amount", "rect": rect((0, 0), (1, 1), (40, 0), (-90, 0)),
         "components": [{"type": "Text", "text": "0", "fontSize": 50, "bold": True, "alignment": "MiddleCenter",
                         "color": "#FFE27A", "raycastTarget": False}, {"type": "CoinText", "coinText": f"{me}/Amount"}]},
        {"name": "Target", "rect": rect((0, 0.5), (0, 0.5), (50, 0), (0, 0))},
    ])


def clear_panel(name, base, challenge):
    """The clear screen; the challenge form has a back button and the time used instead of the
    next-level button."""
    me = f"{base}/{name}"
    comp = {"type": "GameChallengeClearPanel" if challenge else "GameClearPanel", "canBackByMask": False,
            "_confettiParticleSystem": f"{me}/Confetti", "_wowEffects": f"{me}/Wow",
            "levelRewardText": f"{me}/Reward", "adCoinText": f"{me}/Buttons/Ad/Amount", "adBtn": f"{me}/Buttons/Ad",
            "getCoinText": f"{me}/Buttons/Get/Amount", "getBtn": f"{me}/Buttons/Get",
            "btnCanvasGroup": f"{me}/Buttons", "bonusBar": f"{me}/Bonus", "coinAnim": f"{me}/Coins",
            "rewardedBar": f"{me}/Progress", "_coinSound": "Sounds/Coin_collect", "_takeSound": "Sounds/Upgrade"}
    if challenge:
        comp.update({"showBackBtnStrategy": me, "showGiftUnlockPanelStrategy": me, "showUsingTimeStrategy": me})
        after = [{"type": "ShowBackBtnStrategy", "backBtnCanvasGroup": f"{me}/After", "backBtn": f"{me}/After/Go"},
                 {"type": "ShowUsingTimeStrategy", "usingTimeText": f"{me}/UsingTime"},
                 {"type": "ShowGiftUnlockPanelStrategy", "panel": f"{base}/GiftPanel"}]
        go_text, title = "返回主页", "🏆 挑战成功！"
    else:
        after = [{"type": "ShowNextLevelBtnStrategy", "nextBtnCanvasGroup": f"{me}/After", "nextBtn": f"{me}/After/Go"},
                 {"type": "ShowGiftUnlockPanelStrategy", "panel": f"{base}/GiftPanel"}]
        go_text, title = "下一关  ▶", "🎉 过关！"
    children = [
        {"name": "Wow", "rect": fill(), "active": False, "children": [
            text("SparkL", "✨", rect((0, 1), (0, 1), (120, -110), (140, 140)), 96),
            text("SparkR", "✨", rect((1, 1), (1, 1), (-120, -110), (140, 140)), 96)]},
        text("Title", title, rect((0, 1), (1, 1), (0, -115), (0, 150)), 84),
        coin_counter("Counter", me, rect((1, 1), (1, 1), (-150, -250), (260, 96))),
        rewarded_bar("Progress", me, rect((0, 1), (1, 1), (0, -380), (-100, 100))),
        text("Caption", "停在哪里，金币就翻几倍！", at(0, 295, 800, 70), 40, "#6B5F8A", False),
        bonus_bar("Bonus", me, at(0, 120, BAR_WIDTH, 120)),
        {"name": "Reward", "rect": at(0, -30, 520, 130),
         "components": [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                        {"type": "LevelRewardText", "label": f"{me}/Reward/Amount", "canvasGroup": f"{me}/Reward"}],
         "children": [image("Icon", at(-120, 0, 110, 110), "#FFFFFF", "Tugwick/Sprites/coin"),
                      text("Amount", "0", at(70, 0, 280, 130), 110, "#E8A317")]},
        {"name": "Buttons", "rect": at(0, -340, 800, 420),
         "components": [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
         "children": [
             button("Ad", at(0, 90, 620, 160), GREEN, [
                 text("Icon", "🎬", at(-230, 0, 110, 110), 72, "#FFFFFF"),
                 text("Amount", "0", at(-40, 0, 200, 130), 70, "#FFFFFF"),
                 image("Coin", at(90, 0, 80, 80), "#FFFFFF", "Tugwick/Sprites/coin"),
                 text("Label", "看视频", at(210, 0, 170, 110), 44, "#FFFFFF")]),
             button("Get", at(0, -90, 440, 130), ORANGE, [
                 text("Label", "领取", at(-110, 0, 160, 110), 50, "#FFFFFF"),
                 text("Amount", "0", at(50, 0, 140, 110), 58, "#FFFFFF"),
                 image("Coin", at(150, 0, 64, 64), "#FFFFFF", "Tugwick/Sprites/coin")]),
             # A looping hand that presses the take button: from below right onto its mark.
             {"name": "Hint", "rect": at(-140, -190, 0, 0), "children": [
                 {"name": "Hand", "rect": at(400, -60, 120, 120),
                  "components": [{"type": "Text", "text": "👆", "fontSize": 100, "alignment": "MiddleCenter",
                                  "raycastTarget": False},
                                 {"type": "Tugwick.Scripts.UI.MainTutorial"}]}]},
         ]},
        {"name": "After", "rect": at(0, -380, 800, 300),
         "components": [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
         "children": [label_button("Go", go_text, at(0, -40, 520, 150), SKY, 60)]},
        {"name": "Coins", "rect": at(0, -250, 0, 0),
         "components": [{"type": "MoneyAnim", "moneyFlyTarget": f"{me}/Counter/Target", "spawnMoney": f"{me}/Coins",
                         "moneyPrototype": f"{me}/Coins/Coin"}],
         "children": [dict(image("Coin", at(0, 0, 72, 72), "#FFFFFF", "Tugwick/Sprites/coin"), active=False)]},
        {"name": "Confetti", "rect": rect((0.5, 1), (0.5, 1), (0, -120), (0, 0)),
         "components": [{"type": "Tugwick.UI.Confetti", "pieceCount": 70, "colors": CONFETTI}]},
    ]
    if challenge:
        children.insert(-3, {"name": "UsingTime", "rect": at(0, -160, 700, 90),
                             "components": [{"type": "Text", "text": "", "fontSize": 56, "bold": True,
                                             "alignment": "MiddleCenter", "color": "#E8453C00",
                                             "raycastTarget": False}]})
    return panel_frame(name, (940, 1500), children, comp, *after)


def gift_panel(name, base):
    me = f"{base}/{name}"
    comp = {"type": "GiftUnlockedPanel", "canBackByMask": False, "titleText": f"{me}/Title",
            "_getButton": f"{me}/Get", "_loseButton": f"{me}/Lose", "_rewardButtonText": f"{me}/Get/Label",
            "_loseButtonText": f"{me}/Lose/Label", "_content": f"{me}/Content"}
    return panel_frame(name, (820, 1000), [
        text("Title", "", rect((0, 1), (1, 1), (0, -100), (0, 140)), 76),
        {"name": "Content", "rect": at(0, 130, 600, 460), "children": [
            {"name": "Coins", "rect": fill(),
             "components": [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
             "children": [text("Chest", "🎁", at(0, 70, 300, 300), 220),
                          image("Icon", at(-90, -150, 100, 100), "#FFFFFF", "Tugwick/Sprites/coin"),
                          text("Amount", "0", at(60, -150, 220, 120), 96, "#E8A317")]},
            dict(image("Theme", at(0, 0, 420, 420), "#FFFFFF", "Tugwick/Sprites/panel"), scale=[0, 0, 1]),
        ]},
        button("Get", at(0, -230, 560, 150), GREEN, [text("Icon", "🎬", at(-190, 0, 110, 110), 72, "#FFFFFF"),
                                                    text("Label", "免费获取", at(40, 0, 380, 130), 54, "#FFFFFF")]),
        label_button("Lose", "错失奖励", at(0, -380, 360, 100), GREY, 44),
    ], comp, {"type": "CoinGiftStrategy", "group": f"{me}/Content/Coins", "_coinsAmountText": f"{me}/Content/Coins/Amount"},
        {"type": "ThemeGiftStrategy", "themeImg": f"{me}/Content/Theme"})


# ---- failure panels -----------------------------------------------------------------------------------

def fail_panel(name, base, add_moves):
    me = f"{base}/{name}"
    comp = {"type": "GameFailPanel", "canBackByMask": False, "_addMovesCount": add_moves,
            "_addMovesButtonText": f"{me}/AddMoves/Label", "_addMovesButton": f"{me}/AddMoves",
            "_loseButton": f"{me}/Lose", "cryAnimator": f"{me}/Face"}
    return panel_frame(name, (860, 1080), [
        text("Title", "步数用完了", rect((0, 1), (1, 1), (0, -110), (0, 140)), 76),
        face("Face", me, at(0, 170, 320, 320)),
        text("Caption", "再给你几步，就差一点点！", at(0, -60, 760, 80), 44, "#6B5F8A", False),
        button("AddMoves", at(0, -220, 600, 160), GREEN, [text("Icon", "🎬", at(-210, 0, 110, 110), 72, "#FFFFFF"),
                                                         text("Label", "", at(40, 0, 420, 130), 56, "#FFFFFF")]),
        label_button("Lose", "重新开始", at(0, -380, 400, 110), GREY, 48),
    ], comp)


def challenge_fail_panel(name, base):
    me = f"{base}/{name}"
    comp = {"type": "GameChallengeFailPanel", "canBackByMask": False, "backToMainBtn": f"{me}/Back",
            "cryAnimator": f"{me}/Face"}
    return panel_frame(name, (860, 960), [
        text("Title", "挑战失败", rect((0, 1), (1, 1), (0, -110), (0, 140)), 76),
        face("Face", me, at(0, 130, 320, 320)),
        text("Caption", "下次一定能行！", at(0, -110, 760, 80), 44, "#6B5F8A", False),
        label_button("Back", "返回主页", at(0, -300, 480, 150), SKY, 58),
    ], comp)


# ---- heads-up displays --------------------------------------------------------------------------------

def round_button(name, icon, caption, r, color):
    return button(name, r, color, children=[text("Icon", icon, rect((0, 0.35), (1, 1)), 76, "#FFFFFF"),
                                   text("Label", caption, rect((0, 0), (1, 0.4), (0, 8)), 36, "#FFFFFF")])


def level_hud_children(add_moves):
    """What the level-mode canvas holds beside its top bar and buttons: the panels."""
    base = "Canvas"
    return [
        clear_panel("ClearPanel", base, challenge=False),
        fail_panel("FailPanel", base, add_moves),
        functional_panel("PinMoveOutPanel", base, "PinMoveOutPanel", "拔出几根针？", "📌", "根针",
                         "看一段视频，立刻拔出几根针", "看视频拔针"),
        gift_panel("GiftPanel", base),
    ]


def moves_chip(r):
    return chip("MovesChip", r, "👣 步数", "Moves", "0", value_color="#FFD23F")


def challenge_canvas(canvas, add_moves, extra=(), extra_fields=None):
    base = "Canvas"
    top = {"name": "TopBar", "rect": rect((0, 1), (1, 1), (0, 0), (0, 230), (0.5, 1)),
           "components": [{"type": "Image", "color": "#00000040", "raycastTarget": False}],
           "children": [
               moves_chip(rect((0, 0.5), (0, 0.5), (170, -10), (260, 170))),
               chip("Time", rect((0.5, 0.5), (0.5, 0.5), (0, -10), (300, 170)), "⏱ 剩余时间", "Seconds", "0:00",
                    value_color="#FFFFFF"),
               text("Mode", "挑战模式", rect((1, 0.5), (1, 0.5), (-170, -10), (300, 120)), 50, "#FFFFFF"),
           ]}
    overlay = {"name": "FreezeOverlay", "rect": fill(), "active": False,
               "children": [image("Tint", fill(), "#9FD8FF38"),
                            # Rime and ice crystals grown in from the screen's edges, and a frosted clock.
                            image("Frost", fill(), "#FFFFFF", "Tugwick/Sprites/frost"),
                            image("Clock", rect((0.5, 1), (0.5, 1), (0, -125), (330, 200)), "#9FD8FF90",
                                  "Tugwick/Sprites/chip"),
                            text("Flake", "❄", rect((0.5, 1), (0.5, 1), (150, -60), (90, 90)), 64, "#FFFFFF"),
                            text("Label", "❄ 时间冻结中", rect((0.5, 1), (0.5, 1), (0, -300), (600, 90)), 54, "#E8F7FF")]}
    banner = {"name": "DifficultyUp", "rect": at(0, 200, 880, 240), "scale": [0, 0, 0],
              "components": [{"type": "Image", "color": "#E8453C", "sprite": "Tugwick/Sprites/button",
                              "raycastTarget": False}],
              "children": [text("Label", "🔥 难度提升！", fill(), 96, "#FFFFFF")]}
    panels = [
        functional_panel("FreezePanel", base, "FreezePanel", "冻结时间", "❄", "秒",
                         "看一段视频，倒计时停下来", "看视频冻结"),
        functional_panel("PinMoveOutPanel", base, "PinMoveOutPanel", "拔出几根针？", "📌", "根针",
                         "看一段视频，立刻拔出几根针", "看视频拔针"),
        functional_panel("TimeUseUpPanel", base, "TimeUseUpPanel", "时间到了！", "⏰", "秒",
                         "看一段视频，多给你一些时间", "看视频加时"),
        functional_panel("MoveUseUpPanel", base, "MoveUseUpPanel", "步数用完了！", "👣", "步",
                         "看一段视频，多给你几步", "看视频加步"),
        clear_panel("ChallengeClearPanel", base, challenge=True),
        challenge_fail_panel("ChallengeFailPanel", base),
        gift_panel("GiftPanel", base),
    ]
    canvas["children"] = [top, overlay, banner,
                          label_button("Restart", "↻ 重来", rect((1, 1), (1, 1), (-130, -330), (200, 100)), SKY, 44),
                          round_button("Freeze", "❄", "冻结", rect((0, 0), (0, 0), (150, 160), (220, 220)), "#4FA3E3"),
                          round_button("PinHelp", "📌", "拔针", rect((1, 0), (1, 0), (-150, 160), (220, 220)), "#9BC53D"),
                          ] + list(extra) + panels
    canvas["components"].append({
        "type": "Tugwick.UI.ChallengeUIManager", "leftMoveText": "Canvas/TopBar/MovesChip/Moves",
        "leftTimeText": "Canvas/TopBar/Time/Seconds", "restartBtn": "Canvas/Restart",
        "challengeClearPanel": "Canvas/ChallengeClearPanel", "timeUseUpPanel": "Canvas/TimeUseUpPanel",
        "moveUseUpPanel": "Canvas/MoveUseUpPanel", "freezeBtn": "Canvas/Freeze", "freezeOverlay": "Canvas/FreezeOverlay",
        "freezePanel": "Canvas/FreezePanel", "pinMoveOutBtn": "Canvas/PinHelp",
        "pinMoveOutPanel": "Canvas/PinMoveOutPanel", "challengeFailPanel": "Canvas/ChallengeFailPanel",
        "difficultyUp": "Canvas/DifficultyUp", "freezeSound": "Sounds/Freeze_chime", **(extra_fields or {})})
    return canvas
