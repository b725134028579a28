"""The raised look of screen widgets, shared by the content generators: every button and toggle
drawn as a key with rounded corners and a darker band under its face (which the engine shrinks
while it is held), dialog boxes as rounded cards with an outline and a soft shadow, read-outs
(pills and bars) with round ends. Applied to a finished scene tree by `raise_widgets`; an image
that already sets a look field keeps its own.

Contrast of a label against the colour behind it is computed by `contrast` (WCAG relative
luminance), for the generators' checks.
"""

LOOK_FIELDS = ("cornerRadius", "depth", "outlineWidth", "shadow")


def parse_color(h):
    """'#RRGGBB' or '#RRGGBBAA' -> (r, g, b, a) in 0..1."""
    h = h.lstrip("#")
    vals = [int(h[i:i + 2], 16) / 255 for i in range(0, len(h), 2)]
    return tuple(vals + [1.0] * (4 - len(vals)))


def hex_of(rgba):
    return "#" + "".join(f"{round(max(0, min(1, v)) * 255):02X}" for v in rgba)


def darker(h, f):
    r, g, b, a = parse_color(h)
    return hex_of((r * f, g * f, b * f, 1.0 if a > 0.99 else a))


def luminance(rgb):
    def channel(c):
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def over(top, bottom):
    """`top` (rgba) blended over the opaque `bottom` (rgb)."""
    a = top[3]
    return tuple(top[i] * a + bottom[i] * (1 - a) for i in range(3))


def contrast(fg, bg):
    la, lb = sorted((luminance(fg), luminance(bg)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def _size(obj):
    r = obj.get("rect", {})
    if r.get("anchorMin", [0.5, 0.5]) != r.get("anchorMax", [0.5, 0.5]):
        return None  # stretched with its parent: no size of its own
    return r.get("sizeDelta")


def _image(obj):
    for c in obj.get("components", []):
        if c.get("type") == "Image":
            return c
    return None


def _has(obj, *types):
    return any(c.get("type") in types for c in obj.get("components", []))


def _set_look(image, **look):
    if any(k in image for k in LOOK_FIELDS):
        return
    image.update({k: round(v, 1) for k, v in look.items() if v})


def raise_widgets(tree, card_outline="#00000040"):
    """Gives every button, toggle, dialog box, pill and bar of `tree` (a scene or template dict,
    changed in place) its raised look."""
    def walk(obj, parent, parent_size):
        image = _image(obj)
        size = _size(obj)
        if size is None and image is not None and image.get("imageType") == "Filled":
            size = parent_size  # a bar's fill over its whole track
        if image is not None and size and not image.get("sprite"):
            w, h = size
            short = min(w, h)
            if _has(obj, "Button", "Toggle"):
                _set_look(image, cornerRadius=min(short * 0.24, 40), depth=max(4, min(short * 0.07, 12)))
            elif obj.get("name") == "Box" and parent is not None and short >= 300:
                _set_look(image, cornerRadius=48, outlineWidth=5, shadow=40)
                image.setdefault("outlineColor", card_outline)
            elif image.get("raycastTarget") is False and short <= 140 and image.get("imageType") != "Filled":
                _set_look(image, cornerRadius=short / 2)  # pills, tracks and badges
            elif image.get("imageType") == "Filled" and image.get("fillMethod") in ("Horizontal", "Vertical"):
                _set_look(image, cornerRadius=short / 2)
        for child in obj.get("children", []):
            walk(child, obj, size or parent_size)

    for root in tree.get("objects", [tree]):
        walk(root, None, None)
    return tree


def _has_letters(text):
    """False for emoji alone (they carry their own colours); empty text is filled in by code."""
    return not text or any(ch.isalnum() or "\u3000" <= ch <= "\u9fff" or ch in "+×✕!?" for ch in text
               if ord(ch) < 0x1F000 and not 0x2600 <= ord(ch) <= 0x27BF)


def _covers(sibling, obj):
    """Whether `sibling` (drawn before `obj`, same parent) lies under `obj`'s centre."""
    a, b = sibling.get("rect", {}), obj.get("rect", {})
    if a.get("anchorMin", [0.5, 0.5]) != a.get("anchorMax", [0.5, 0.5]):
        return True  # stretched over its parent (a strip or a backing)
    if a.get("anchorMin") != b.get("anchorMin") or b.get("anchorMin") != b.get("anchorMax"):
        return False
    (x, y), (w, h) = a.get("anchoredPosition", [0, 0]), a.get("sizeDelta", [0, 0])
    bx, by = b.get("anchoredPosition", [0, 0])
    return abs(bx - x) <= w / 2 and abs(by - y) <= h / 2


def _plain_white(image):
    """A picture shown in its own colours (a white tint): unknown ground. A tinted picture (a white
    shape such as a disc) shows its tint."""
    return parse_color(image.get("color", "#FFFFFF"))[:3] == (1.0, 1.0, 1.0)


def _plates(obj):
    """The plain colours an object shows: its image, and for a bar also its fill (full or empty)."""
    image = _image(obj)
    if image is None or not image.get("color") or (image.get("sprite") and _plain_white(image)):
        return []
    plates = [image["color"]]
    for child in obj.get("children", []):
        for sub in [child] + child.get("children", []):
            img = _image(sub)
            if img and img.get("color") and not img.get("sprite"):
                plates.append(img["color"])
    return plates


def low_contrast(tree, base="#000000", floor=4.5):
    """Labels of `tree` whose colour stands below `floor` : 1 against what is behind them: the
    images of their ancestors and of their own object, and those of earlier siblings under their
    centre (a bar counts with its fill and its track), blended over `base` (the screen behind the
    canvas). Pictures in their own colours are unknown ground: a label over one is not judged. Emoji are not judged."""
    found = []

    def judge(obj, path, grounds):
        for c in obj.get("components", []):
            if c.get("type") != "Text" or not _has_letters(c.get("text", "")):
                continue
            worst = min((contrast(over(parse_color(c.get("color", "#FFFFFF")), g), g) for g in grounds), default=None)
            if worst is not None and worst < floor:
                found.append((path, round(worst, 2)))

    def walk(obj, path, behind):
        image = _image(obj)
        if image is not None and behind is not None:
            behind = None if image.get("sprite") and _plain_white(image) else over(parse_color(image.get("color", "#FFFFFF")), behind)
        if behind is not None:
            judge(obj, path, [behind])
        children = obj.get("children", [])
        for i, child in enumerate(children):
            ground = behind
            grounds = None
            for earlier in reversed(children[:i]):
                if earlier.get("active", True) and _plates(earlier) and _covers(earlier, child):
                    grounds = [over(parse_color(p), behind) for p in _plates(earlier)] if behind else None
                    ground = grounds[0] if grounds else None
                    break
            if grounds and _image(child) is None:
                judge(child, path + "/" + child.get("name", "?"), grounds)
                for grand in child.get("children", []):
                    walk(grand, path + "/" + child.get("name", "?") + "/" + grand.get("name", "?"), ground)
            else:
                walk(child, path + "/" + child.get("name", "?"), ground)

    for root in tree.get("objects", [tree]):
        walk(root, "/" + root.get("name", "?"), parse_color(base)[:3])
    return found
