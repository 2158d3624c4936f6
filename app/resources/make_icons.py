#!/usr/bin/env python3
"""Draws Halvex's icons and writes them beside this script: .ico files for the
program, and PNG files for the desktop's icon theme and the web page.

The picture: a rounded tile with two arrows, one pointing right above one
pointing left, for a conversion that goes both ways. Drawn with 4x4
supersampling; the output is the same bytes on every run.

Usage: make_icons.py [output-folder]
"""

import struct
import sys
import zlib
from pathlib import Path

SUPERSAMPLE = 4


def inside_rounded_square(x, y, size, radius):
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_arrow(x, y, size, row, pointing_right):
    """A horizontal arrow across the tile; row is its centre line as a fraction."""
    u = x / size if pointing_right else 1 - x / size
    v = y / size - row
    shaft = 0.20 <= u <= 0.62 and abs(v) <= 0.055
    head = 0.58 <= u <= 0.82 and abs(v) <= (0.82 - u) * 0.75
    return shaft or head


def pixel(x, y, size, flat):
    """RGBA of one supersample; x and y in pixels of the final image. A flat
    tile suits a 16-colour palette, which has no shades for a gradient."""
    if not inside_rounded_square(x, y, size, size * 0.22):
        return (0, 0, 0, 0)
    if inside_arrow(x, y, size, 0.36, True):
        return (255, 255, 255, 255)
    if inside_arrow(x, y, size, 0.64, False):
        return (255, 214, 92, 255)
    if flat:
        return (0, 0, 128, 255)
    t = y / size
    # A blue tile, lighter at the top.
    return (int(40 + 30 * (1 - t)), int(90 + 50 * (1 - t)), int(170 + 60 * (1 - t)), 255)


def render(size, flat=False):
    """Rows of RGBA tuples, top row first; colour averaged by coverage."""
    rows = []
    step = 1 / SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    r, g, b, a = pixel(px + (sx + 0.5) * step, py + (sy + 0.5) * step, size, flat)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUPERSAMPLE * SUPERSAMPLE
            alpha = acc[3] // n
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(min(255, c // acc[3]) for c in acc[:3]) + (alpha,))
        rows.append(row)
    return rows


def and_mask(rows, transparent):
    """The 1-bit mask: set where the pixel is transparent; rows padded to 32 bits."""
    size = len(rows)
    stride = (size + 31) // 32 * 4
    out = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, rgba in enumerate(row):
            if transparent(rgba):
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return bytes(out)


def bitmap_32(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    return header + pixels + and_mask(rows, lambda rgba: rgba[3] < 128)


# The 16 colours of the classic Windows palette, in its order.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def nearest_16(rgba):
    r, g, b, _ = rgba
    return min(range(16), key=lambda i: (PALETTE_16[i][0] - r) ** 2 + (PALETTE_16[i][1] - g) ** 2
               + (PALETTE_16[i][2] - b) ** 2)


def bitmap_4(rows):
    """A 16-colour image: each pixel the nearest palette colour, the edge by the mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE_16)
    stride = (size * 4 + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, rgba in enumerate(row):
            index = nearest_16(rgba) if rgba[3] >= 128 else 0
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += line
    return header + palette + bytes(pixels) + and_mask(rows, lambda rgba: rgba[3] < 128)


def ico(images):
    """images: (size, bits per pixel, colour count, bitmap bytes)."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for size, bpp, colours, bitmap in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp, len(bitmap), offset)
        offset += len(bitmap)
        data += bitmap
    return directory + entries + data


def png(rows):
    """An 8-bit RGBA PNG, for the desktop's icon theme."""
    size = len(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# The sizes that desktops and software centres look for in the icon theme.
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The sizes a web app manifest offers for installing the page as an app.
WEB_SIZES = (192, 512)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    out.mkdir(parents=True, exist_ok=True)
    drawn = {size: render(size) for size in THEME_SIZES + WEB_SIZES}
    (out / "halvex.ico").write_bytes(ico([(64, 32, 0, bitmap_32(drawn[64]))]))
    (out / "halvex-window.ico").write_bytes(ico([(32, 32, 0, bitmap_32(drawn[32]))]))
    for size, rows in drawn.items():
        (out / f"halvex-{size}.png").write_bytes(png(rows))
    (out / "halvex-about.ico").write_bytes(ico([(32, 4, 16, bitmap_4(render(32, flat=True)))]))


if __name__ == "__main__":
    main()
