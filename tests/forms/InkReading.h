#pragma once

// Tells the ink of a control's picture from its pixels, the same way on
// every backend.

#include "Probe.h"

#include <vector>

namespace probe {

struct Rgb {
    int red, green, blue;
};

// pixels: the control's picture, row by row; its first pixel is background,
// which a label's text never reaches. The ink is the pixel farthest from it.
Ink InkOfPixels(const std::vector<Rgb>& pixels);

}  // namespace probe
