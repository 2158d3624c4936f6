#pragma once

// How an area of a capture looks to a person: its background, how much of
// it is drawn over, in what colours, and whether dark pixels form a block.

#include "ScreenCapture.h"

#include <ostream>
#include <string>
#include <vector>

namespace driver {

struct Look {
    COLORREF background = 0;  // the area's most common colour
    double backgroundShare = 0;
    int ink = 0;  // pixels clearly unlike the background
    int blueInk = 0;
    int redInk = 0;
    RECT inkBounds{};  // empty when there is no ink
    int longestBlueRow = 0;  // the longest run of blue ink in one row: an underline
    int largestDarkSquare = 0;  // side of the largest square of dark pixels
};

// Screen coordinates; the pixels inside any of the skipped rectangles do not count.
Look LookAt(const Capture& capture, const RECT& area, const std::vector<RECT>& skipped = {});

bool IsLight(COLORREF colour);

std::string Hex(COLORREF colour);  // "#rrggbb"

std::ostream& operator<<(std::ostream& out, const Look& look);

}  // namespace driver
