#!/usr/bin/env python3
"""Writes the start-up content: the scene "Start" (the bridge to the host, the start-up managers,
the start loading screen, the start panel and its privacy panel, the debug panel's switch and the
frame-rate label), the two empty test scenes
"TestEmpty" and "TestEmpty2", the Goods Sort rendering settings and the Goods Sort loading picture.

Run from the repository root: python3 tools/start_content.py
The output depends only on this file.
"""
import json
import os
import struct
import zlib

import widget_look

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

PRIVACY_TEXT = (
    "Pocket Duo 尊重并保护你的隐私。\n\n"
    "· 游戏进度（关卡、金币、道具、皮肤）只保存在本机，不上传。\n"
    "· 启动时游戏会从配置服务读取一份开关文件，并查询所在地区是否需要减少广告；"
    "请求中只有应用代号和时间戳，不含任何个人信息。\n"
    "· 广告与登录由手机上的宿主应用提供，遵循其各自的隐私政策。\n\n"
    "如有疑问，请通过应用商店页面联系我们。"
)
# What the start loading screen's notice label says where the rights-holder notice is not set.
SCENE_NOTICE = "抵制不良游戏 拒绝盗版游戏 注意自我保护 谨防受骗上当"


# The colour behind the start panel's labels where they have no plate (its backdrop's middle).
SCREEN_BEHIND = "#DCE8F8"


def write(path, data):
    if path == "Scenes/Start.json":
        widget_look.raise_widgets(data)
        for where, ratio in widget_look.low_contrast(data, SCREEN_BEHIND):
            print(f"{path}: {where} stands {ratio}:1 against what is behind it (below 4.5:1)")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(full, mode, **({} if mode == "wb" else {"encoding": "utf-8", "newline": ""})) as f:
        if isinstance(data, bytes):
            f.write(data)
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")


def gradient_png(width, height, top, bottom):
    """A vertical gradient picture from `top` to `bottom` (RGB tuples), as PNG bytes."""
    rows = b""
    for y in range(height):
        t = y / max(1, height - 1)
        pixel = bytes(round(a + (b - a) * t) for a, b in zip(top, bottom))
        rows += b"\x00" + pixel * width

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), full=False):
    if full:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, value, pos, size, font=64, color="#FFFFFF", bold=True, active=True):
    o = {"name": name, "rect": rect(pos, size), "components": [
        {"type": "Text", "text": value, "fontSize": font, "bold": bold, "alignment": "MiddleCenter", "color": color,
         "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def button(name, label, pos, size, color, font, label_color="#FFFFFF", bold=True, extra=None):
    return {"name": name, "rect": rect(pos, size), "components": [
        {"type": "Image", "color": color}, {"type": "Button"}, *(extra or [])],
        "children": [text("Label", label, (0, 0), size, font, label_color, bold) | {"rect": rect(full=True)}]}


def slider(path, pos, size, track, fill):
    return {"name": path.rsplit("/", 1)[1], "rect": rect(pos, size), "components": [
        {"type": "Image", "color": track, "raycastTarget": False},
        {"type": "Slider", "value": 0, "interactable": False, "fillRect": f"{path}/FillArea/Fill"}],
        "children": [{"name": "FillArea", "rect": rect(full=True), "children": [
            {"name": "Fill", "rect": {"sizeDelta": [0, 0]}, "components": [
                {"type": "Image", "color": fill, "raycastTarget": False}]}]}]}


def camera(top, bottom):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "clearFlags": 1, "backgroundColor": top, "backgroundColorBottom": bottom}]}


def canvas(children, components=()):
    return {"name": "Canvas", "rect": {}, "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": 1, "matchWidthOrHeight": 0.5},
        *components], "children": children}


def start_panel():
    """The choice of games; off in the file, switched on by the game entry."""
    return {"name": "Panel", "active": False, "rect": rect(full=True), "children": [
        text("Title", "Pocket Duo", (0, 660), (1000, 160), 120, "#2B3A55"),
        text("Slogan", "两款休闲益智小游戏 · 总有一款适合你", (0, 540), (1000, 80), 46, "#4A5A78", bold=False),
        text("Character", "🛒 🪝", (0, 290), (900, 300), 200),
        button("GoodsSort", "🛒 货架整理", (0, -40), (760, 220), "#BF5217", 72),
        button("Tugwick", "🪝 拔钩解谜", (0, -320), (760, 220), "#3566D0", 72),
        button("Privacy", "隐私政策", (-200, -700), (360, 110), "#FFFFFFAA", 40, "#2B3A55", bold=False),
        button("MoreGame", "更多游戏", (200, -700), (360, 110), "#FFFFFFAA", 40, "#2B3A55", bold=False),
    ]}


def game_loading():
    """The loading screen while a chosen game's first scene loads."""
    return {"name": "Loading", "active": False, "rect": rect(full=True), "components": [
        {"type": "Image", "color": "#2B3A55"}], "children": [
        text("GoodsSortPicture", "🛒 货架整理", (0, 200), (1000, 200), 110, active=False),
        text("TugwickPicture", "🪝 拔钩解谜", (0, 200), (1000, 200), 110, active=False),
        text("Hint", "加载中…", (0, -120), (800, 80), 48, "#FFFFFFCC", bold=False),
        slider("Canvas/Loading/Progress", (0, -220), (760, 44), "#FFFFFF33", "#FFB020"),
    ]}


def privacy_panel():
    """The app's own privacy text, where no host shows its agreement view; a modal panel at scale 0."""
    return {"name": "PrivacyPanel", "scale": [0, 0, 1], "rect": rect(full=True), "components": [
        {"type": "GameExtension.UIPanel", "canBackByMask": True}], "children": [
        {"name": "Box", "rect": rect((0, 0), (900, 1200)), "components": [{"type": "Image", "color": "#FFF8EE"}],
         "children": [
             text("Title", "隐私政策", (0, 500), (800, 120), 72, "#2B3A55"),
             text("Body", PRIVACY_TEXT, (0, 20), (780, 820), 40, "#3A4660", bold=False)
             | {"components": [{"type": "Text", "text": PRIVACY_TEXT, "fontSize": 40, "bold": False,
                                "alignment": "UpperLeft", "color": "#3A4660", "raycastTarget": False}]},
             button("Close", "我知道了", (0, -480), (420, 130), "#BF5217", 52,
                    extra=[{"type": "PanelCloser", "panel": "Canvas/PrivacyPanel"}]),
         ]}]}


def start_loading():
    """The start loading screen, over everything, for the first 1.5 s."""
    return {"name": "StartLoading", "active": False, "rect": rect(full=True), "components": [
        {"type": "Image", "color": "#FCE9D4"},
        {"type": "StartLoadingUI", "progress": "Canvas/StartLoading/Progress",
         "authorText": "Canvas/StartLoading/AuthorText"}], "children": [
        text("Title", "Pocket Duo", (0, 200), (1000, 160), 120, "#2B3A55"),
        text("Character", "🛒 🪝", (0, -20), (900, 240), 160),
        slider("Canvas/StartLoading/Progress", (0, -300), (760, 44), "#2B3A5533", "#BF5217"),
        text("AuthorText", SCENE_NOTICE, (0, -820), (1000, 120), 34, "#4A5A78", bold=False, active=False),
    ]}


def start_scene():
    panel_fields = {
        "tugwickBtn": "Canvas/Panel/Tugwick", "goodsSortBtn": "Canvas/Panel/GoodsSort",
        "privacyBtn": "Canvas/Panel/Privacy", "moreGameBtn": "Canvas/Panel/MoreGame", "eventSystem": "EventSystem",
        "loading": "Canvas/Loading", "slider": "Canvas/Loading/Progress", "loadingBG": "Canvas/Loading",
        "gsBG": "Sprites/GoodsSortLoading", "character": "Canvas/Panel/Character", "slogan": "Canvas/Panel/Slogan",
        "totalText": "Canvas/Panel/Title", "gsImg": "Canvas/Loading/GoodsSortPicture",
        "tugwickImg": "Canvas/Loading/TugwickPicture", "privacyPanel": "Canvas/PrivacyPanel",
    }
    return {"objects": [
        {"name": "PlatformManager", "components": [{"type": "PlatformManager"}]},
        {"name": "GameEntry", "components": [{"type": "Game.GameEntry", "gameObjects": ["Canvas/Panel"]}]},
        {"name": "StartGameManager", "components": [{"type": "Game.StartGameManager"}]},
        {"name": "AssetsManager", "components": [
            {"type": "UI.AssetsManagement.AssetsManager", "goodsSortPipeline": "Rendering/GoodsSort"}]},
        camera("#8FC8F0", "#FCE9D4"),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        # F1 or a three-finger tap opens the debug panel; the frame-rate label stays for the run.
        {"name": "DebugActivator", "components": [{"type": "DebugActivator", "isDebugTrigger": True}]},
        {"name": "FPSManager", "components": [{"type": "FPSManager"}]},
        canvas([start_panel(), game_loading(), privacy_panel(), start_loading()], [
            {"type": "GameExtension.UIManager"},
            {"type": "UI.StartUIMananger", "loading": "Canvas/StartLoading"},
            {"type": "StartPanelUI", **panel_fields}]),
    ]}


def test_scene(name):
    """An empty scene to try the loading routine on; its one button goes home."""
    return {"objects": [
        camera("#3A4660", "#1C2333"),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        canvas([text("Title", name, (0, 200), (1000, 160), 96),
                button("Home", "🏠 返回", (0, -100), (460, 150), "#BF5217", 56, extra=[{"type": "HomeBtn"}])]),
    ]}


# The Goods Sort look: a warm shop sky, a soft light from the upper left, light ground shadows.
# No ground shadows: the shelves hang in front of the sky, so shadows on a ground would show as
# thin dark lines below them that belong to nothing.
GOODS_SORT_PIPELINE = {
    "skyTop": "#FFE3B8", "skyBottom": "#F6A96B", "lightRotation": [55, 25, 0], "lightColor": "#FFF4E6",
    "lightIntensity": 0.95, "ambient": "#8A7F78", "shadowStrength": 0,
}


def main():
    write("Scenes/Start.json", start_scene())
    write("Scenes/TestEmpty.json", test_scene("TestEmpty"))
    write("Scenes/TestEmpty2.json", test_scene("TestEmpty2"))
    write("Rendering/GoodsSort.json", GOODS_SORT_PIPELINE)
    write("Sprites/GoodsSortLoading.png", gradient_png(64, 128, (255, 196, 120), (230, 110, 60)))


if __name__ == "__main__":
    main()
