"""Screenshots of page elements as pixels, through CDP and ImageMagick."""

import base64
import subprocess


class Picture:
    def __init__(self, png):
        self.png = png
        size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png, capture_output=True,
                              check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                                  check=True).stdout

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def count(self, colour, box=None, tolerance=0):
        """How many pixels of colour lie in box (x, y, width, height)."""
        x0, y0, w, h = box or (0, 0, self.width, self.height)
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if all(abs(a - b) <= tolerance for a, b in zip(self.at(x, y), colour)))


def shot(driver, element, margin=0):
    """The element as the screen shows it, with margin pixels around it."""
    r = driver.execute_script("const r = arguments[0].getBoundingClientRect();"
                              "return [r.left, r.top, r.width, r.height]", element)
    clip = {"x": r[0] - margin, "y": r[1] - margin, "width": r[2] + 2 * margin, "height": r[3] + 2 * margin,
            "scale": 1}
    data = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
    return Picture(base64.b64decode(data))
