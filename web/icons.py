#!/usr/bin/env python3
"""The home-screen icons of the phone page: a green bottle in the sights on the page's dark wood,
drawn from shapes with smooth edges and written as PNG (standard library only)."""
import math
import struct
import sys
import zlib

BACKGROUND = (0x1D, 0x14, 0x0C)
GLASS = (0x3F, 0xA3, 0x4D)
SHINE = (0xB8, 0xF0, 0xB0)
LABEL = (0xF3, 0xE3, 0xC3)
SIGHTS = (0xE9, 0xA7, 0x3C)


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance (in the shape's units) from (x, y) to a rounded rectangle."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def ring(x, y, cx, cy, radius, width):
    return abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def layers(u, v):
    """The icon in a unit square (0..1 both ways, y down): (distance, colour) from bottom to top."""
    body = rounded_box(u, v, 0.5, 0.60, 0.13, 0.22, 0.06)
    shoulder = rounded_box(u, v, 0.5, 0.38, 0.09, 0.06, 0.05)
    neck = rounded_box(u, v, 0.5, 0.26, 0.045, 0.10, 0.02)
    bottle = min(body, shoulder, neck)
    yield bottle, GLASS
    yield max(rounded_box(u, v, 0.43, 0.58, 0.025, 0.15, 0.02), bottle), SHINE
    yield rounded_box(u, v, 0.5, 0.62, 0.13, 0.06, 0.0), LABEL
    yield ring(u, v, 0.5, 0.55, 0.36, 0.035), SIGHTS
    for cx, cy, hw, hh in ((0.5, 0.12, 0.014, 0.07), (0.5, 0.98, 0.014, 0.07),
                           (0.07, 0.55, 0.07, 0.014), (0.93, 0.55, 0.07, 0.014)):
        yield rounded_box(u, v, cx, cy, hw, hh, 0.005), SIGHTS


def pixels(size, inset):
    """RGB rows; `inset` shrinks the drawing towards the middle (room for a maskable icon's crop)."""
    rows = []
    scale = 1.0 / (size * (1.0 - 2 * inset))
    for py in range(size):
        row = bytearray()
        for px in range(size):
            u = (px + 0.5) / size
            v = (py + 0.5) / size
            u, v = 0.5 + (u - 0.5) / (1.0 - 2 * inset), 0.5 + (v - 0.5) / (1.0 - 2 * inset)
            colour = BACKGROUND
            for distance, paint in layers(u, v):
                cover = min(1.0, max(0.0, 0.5 - distance / scale))
                if cover > 0.0:
                    colour = tuple(round(c + (p - c) * cover) for c, p in zip(colour, paint))
            row.extend(colour)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


# Name, size in pixels, share of each side left to the background.
ICONS = [("icon-192.png", 192, 0.0), ("icon-512.png", 512, 0.0), ("icon-maskable-512.png", 512, 0.1)]


def write_icons(folder):
    for name, size, inset in ICONS:
        with open(f"{folder}/{name}", "wb") as out:
            out.write(png(size, pixels(size, inset)))
    return [name for name, _, _ in ICONS]


if __name__ == "__main__":
    write_icons(sys.argv[1] if len(sys.argv) > 1 else ".")
