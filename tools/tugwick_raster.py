"""Small pictures drawn in pure Python for the Tugwick content: shapes given by their signed
distance (negative inside), so every edge is smoothed over one pixel, composed over a picture and
written as an RGBA PNG. Used by tools/tugwick_levelgen.py.
"""
import math
import os
import struct
import zlib


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    rgb = [int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    a = int(text[6:8], 16) / 255 if len(text) == 8 else alpha
    return (rgb[0], rgb[1], rgb[2], a)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(c, f):
    """The colour made lighter (f > 1) or darker (f < 1), alpha kept."""
    if f >= 1:
        return tuple(min(1.0, c[i] + (1 - c[i]) * (f - 1)) for i in range(3)) + (c[3],)
    return tuple(c[i] * f for i in range(3)) + (c[3],)


class Picture:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, c, cover):
        a = c[3] * cover
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (c[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, dist, box, color):
        """Fills where dist(x, y) < 0; `box` (x0, y0, x1, y1) bounds the shape; `color` is a
        colour or a function of (x, y) giving one."""
        x0, y0, x1, y1 = (int(math.floor(box[0])) - 1, int(math.floor(box[1])) - 1,
                          int(math.ceil(box[2])) + 1, int(math.ceil(box[3])) + 1)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                d = dist(x + 0.5, y + 0.5)
                if d >= 0.5:
                    continue
                cover = 1.0 if d <= -0.5 else 0.5 - d
                self.blend(x, y, color(x + 0.5, y + 0.5) if callable(color) else color, cover)

    # ---- shapes -------------------------------------------------------------------------------

    def circle(self, cx, cy, r, color):
        self.shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r), color)

    def ellipse(self, cx, cy, rx, ry, color):
        def d(x, y):
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (k - 1) * min(rx, ry)
        self.shape(d, (cx - rx, cy - ry, cx + rx, cy + ry), color)

    def ring(self, cx, cy, r, width, color):
        self.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width), color)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

        def d(x, y):
            qx, qy = abs(x - cx) - hx + radius, abs(y - cy) - hy + radius
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        self.shape(d, (x0, y0, x1, y1), color)

    def stroke(self, points, width, color):
        """A polyline of thickness `width` with round ends and joints."""
        segs = list(zip(points, points[1:])) or [(points[0], points[0])]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        box = (min(xs) - width, min(ys) - width, max(xs) + width, max(ys) + width)

        def d(x, y):
            best = 1e9
            for (ax, ay), (bx, by) in segs:
                vx, vy = bx - ax, by - ay
                ll = vx * vx + vy * vy
                t = 0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / ll))
                best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
            return best - width / 2
        self.shape(d, box, color)

    def polygon(self, points, color):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))

        def d(x, y):
            inside = False
            best = 1e9
            for (ax, ay), (bx, by) in edges:
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    inside = not inside
                vx, vy = bx - ax, by - ay
                ll = vx * vx + vy * vy
                t = 0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / ll))
                best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
            return -best if inside else best
        self.shape(d, (min(xs), min(ys), max(xs), max(ys)), color)

    def vertical_gradient(self, top, bottom):
        for y in range(self.h):
            c = mix(top, bottom, y / max(1, self.h - 1))
            for x in range(self.w):
                self.blend(x, y, c, 1.0)

    # ---- output -------------------------------------------------------------------------------

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for p in self.px[y * self.w:(y + 1) * self.w]:
                row += bytes(max(0, min(255, int(round(v * 255)))) for v in p)
            rows.append(bytes(row))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) + \
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def arc(cx, cy, r, a0, a1, steps=14, ry=None):
    """Points of an arc, angles in degrees (0 = +x, clockwise on screen since y grows down)."""
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
