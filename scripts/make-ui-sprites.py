#!/usr/bin/env python3
"""Draws the small UI kit of the screens as RGBA PNG files.

    scripts/make-ui-sprites.py [CONTENT_DIR]          writes <CONTENT_DIR>/UI/Sprites/*.png
    scripts/make-ui-sprites.py --check [CONTENT_DIR]  exit 1 when a committed sprite differs

Rounded panels and buttons, and the icons of coin, star, ticket, chest, lock and ads, from
shapes only (no outside art). The window loads every file as a sprite named after it. The check
compares pixels, not bytes, so another zlib still passes. Python 3 standard library only.
"""

import math
import os
import struct
import sys
import zlib

SS = 4  # samples per pixel along each axis


# ---- shapes: each returns True where a point (in pixels, origin top-left) is inside ----------

def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def star(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# ---- drawing ---------------------------------------------------------------------------------

def draw(size, layers):
    """Layers of (shape, (r, g, b, a)), painted in order with supersampled coverage."""
    w, h = size
    pixels = bytearray(w * h * 4)
    for py in range(h):
        for px in range(w):
            r = g = b = a = 0.0
            for shape, colour in layers:
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if shape(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                cover = hits / (SS * SS) * colour[3] / 255.0
                # "over" in straight alpha
                out_a = cover + a * (1 - cover)
                if out_a > 0:
                    r = (colour[0] * cover + r * a * (1 - cover)) / out_a
                    g = (colour[1] * cover + g * a * (1 - cover)) / out_a
                    b = (colour[2] * cover + b * a * (1 - cover)) / out_a
                a = out_a
            i = (py * w + px) * 4
            pixels[i:i + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
    return w, h, bytes(pixels)


def sprites():
    s = 64
    yield "ui_panel", draw((s, s), [
        (rounded_rect(0, 0, s, s, 14), (20, 32, 60, 255)),
        (rounded_rect(3, 3, s - 3, s - 3, 11), (40, 62, 110, 255)),
    ])
    yield "ui_button", draw((s, s), [
        (rounded_rect(0, 0, s, s, 16), (176, 90, 8, 255)),
        (rounded_rect(0, 0, s, s - 5, 16), (242, 140, 26, 255)),
    ])
    yield "ui_button_disabled", draw((s, s), [
        (rounded_rect(0, 0, s, s, 16), (90, 90, 96, 255)),
        (rounded_rect(0, 0, s, s - 5, 16), (150, 150, 158, 255)),
    ])
    yield "icon_coin", draw((s, s), [
        (circle(32, 32, 30), (196, 128, 16, 255)),
        (circle(32, 32, 24), (255, 200, 40, 255)),
        (rounded_rect(28, 18, 36, 46, 3), (214, 150, 20, 255)),
    ])
    yield "icon_star", draw((s, s), [
        (star(32, 34, 31, 13), (214, 150, 0, 255)),
        (star(32, 34, 25, 10), (255, 220, 50, 255)),
    ])
    yield "icon_ticket", draw((s, s), [
        (minus(rounded_rect(2, 14, 62, 50, 6), lambda x, y: circle(2, 32, 8)(x, y) or circle(62, 32, 8)(x, y)),
         (230, 70, 120, 255)),
        (rounded_rect(40, 18, 42, 46, 1), (255, 200, 220, 255)),
    ])
    yield "icon_chest", draw((s, s), [
        (rounded_rect(4, 14, 60, 58, 6), (110, 62, 24, 255)),
        (rounded_rect(8, 30, 56, 54, 3), (160, 96, 40, 255)),
        (rounded_rect(4, 26, 60, 32, 1), (240, 190, 40, 255)),
        (rounded_rect(27, 24, 37, 38, 2), (240, 190, 40, 255)),
    ])
    yield "icon_lock", draw((s, s), [
        (minus(circle(32, 26, 16), circle(32, 26, 10)), (120, 124, 136, 255)),
        (rounded_rect(12, 26, 52, 60, 6), (150, 156, 170, 255)),
        (circle(32, 40, 5), (60, 62, 70, 255)),
        (rounded_rect(30, 40, 34, 52, 1), (60, 62, 70, 255)),
    ])
    yield "icon_ads", draw((s, s), [
        (rounded_rect(2, 10, 62, 54, 10), (40, 170, 90, 255)),
        (polygon([(24, 20), (24, 44), (46, 32)]), (255, 255, 255, 255)),
    ])


# ---- PNG -------------------------------------------------------------------------------------

def png_bytes(w, h, pixels):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + pixels[y * w * 4:(y + 1) * w * 4] for y in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_pixels(data):
    """(w, h, rgba) of a PNG this script wrote (filter 0 rows only)."""
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        length, = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    return w, h, b"".join(raw[y * (w * 4 + 1) + 1:(y + 1) * (w * 4 + 1)] for y in range(h))


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    folder = os.path.join(content, "UI", "Sprites")
    os.makedirs(folder, exist_ok=True)
    faults = 0
    for name, (w, h, pixels) in sprites():
        path = os.path.join(folder, name + ".png")
        if check:
            try:
                with open(path, "rb") as f:
                    same = png_pixels(f.read()) == (w, h, pixels)
            except (OSError, zlib.error, struct.error):
                same = False
            if not same:
                print("differs from its script: " + path)
                faults += 1
        else:
            with open(path, "wb") as f:
                f.write(png_bytes(w, h, pixels))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
