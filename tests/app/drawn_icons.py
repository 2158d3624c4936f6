"""The pictures that Halvex's windows should show as their icons, drawn by the
same script that draws the icon files, as 32-bit ARGB pixels."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "app" / "resources"))
import make_icons  # noqa: E402


def _argb(r, g, b, a):
    return (a << 24) | (r << 16) | (g << 8) | b


def main_window(size=32):
    """The main window's icon: 32 bits a pixel, edges by alpha."""
    return [_argb(r, g, b, a) for row in make_icons.render(size) for (r, g, b, a) in row]


def about_window(size=32):
    """The About window's icon: 16 colours, edges by a 1-bit mask."""
    pixels = []
    for row in make_icons.render(size, flat=True):
        for rgba in row:
            if rgba[3] < 128:
                pixels.append(0)
            else:
                pixels.append(_argb(*make_icons.PALETTE_16[make_icons.nearest_16(rgba)], 255))
    return pixels


def differences(seen, expected, tolerance=3):
    """How many pixels differ by more than tolerance in a channel. The colour of
    a nearly transparent pixel is not compared: toolkits keep colours
    premultiplied by alpha, which rounds away most of it."""
    if len(seen) != len(expected):
        return max(len(seen), len(expected))
    count = 0
    for s, e in zip(seen, expected):
        channels = (24, 16, 8, 0) if (e >> 24) >= 64 else (24,)
        if any(abs(((s >> shift) & 0xFF) - ((e >> shift) & 0xFF)) > tolerance for shift in channels):
            count += 1
    return count
