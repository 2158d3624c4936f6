/*
 * Reduces an area of a capture to figures that tests can compare. LookAt reads the area twice,
 * because ink is defined by its distance from the background: the first pass finds the commonest
 * colour, the second measures what differs from it. Dark squares are measured apart from ink, so a
 * dark background counts towards them too. Hex and the stream operator turn the result into text
 * for failure messages.
 */
#include "Look.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <vector>

namespace driver {
namespace {

// The largest gap in a single channel, not a sum: RGB(200,200,200) against RGB(200,130,200) gives
// 70.
int Difference(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The channels must average below 96, so pure blue, with a sum of 255, is dark as well.
bool IsDark(COLORREF colour)
{
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96;
}

// Blue must be strong and lead both other channels by 64: RGB(0,0,128) passes, RGB(100,100,160)
// fails with a lead of 60.
bool IsBlue(COLORREF colour)
{
    return GetBValue(colour) >= 128 && GetBValue(colour) - std::max(GetRValue(colour), GetGValue(colour)) >= 64;
}

bool IsRed(COLORREF colour)
{
    return GetRValue(colour) >= 128 && GetRValue(colour) - std::max(GetGValue(colour), GetBValue(colour)) >= 64;
}

}  // namespace

bool IsLight(COLORREF colour)
{
    return std::min({GetRValue(colour), GetGValue(colour), GetBValue(colour)}) >= 192;
}

Look LookAt(const Capture& capture, const RECT& wanted, const std::vector<RECT>& skipped)
{
    RECT area;
    // Clipping keeps the loops inside the capture, since At does no bounds check. Without an
    // overlap the rectangle is empty and the default Look goes back.
    IntersectRect(&area, &wanted, &capture.Area());
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    Look look;
    if (width <= 0 || height <= 0)
        return look;

    // PtInRect leaves out the right and bottom edges, which matches the half-open loops below.
    const auto counted = [&skipped](int x, int y) {
        const POINT point{x, y};
        return std::none_of(skipped.begin(), skipped.end(), [&point](const RECT& r) { return PtInRect(&r, point); });
    };
    std::map<COLORREF, int> counts;
    int total = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (counted(x, y)) {
                ++counts[capture.At(x, y)];
                ++total;
            }
        }
    }
    // The skipped rectangles may cover the whole area; this also keeps the share below from
    // dividing by zero.
    if (total == 0)
        return look;
    // On a tie the first entry wins, which is the smaller COLORREF value because the map is
    // sorted.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    look.background = most->first;
    look.backgroundShare = static_cast<double>(most->second) / total;

    // Dark squares grow from the squares above, to the left and diagonally.
    std::vector<int> squareAbove(static_cast<std::size_t>(width) + 1, 0);
    // Column 0 is padding that stays zero, so the leftmost pixel needs no special case.
    std::vector<int> squareHere(static_cast<std::size_t>(width) + 1, 0);
    // The bounds start inside out, so the first ink pixel sets all four edges.
    look.inkBounds = RECT{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        int blueRow = 0;
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = capture.At(x, y);
            const auto column = static_cast<std::size_t>(x - area.left) + 1;
            const bool isCounted = counted(x, y);
            // The value is the side of the largest dark square whose bottom right corner is this
            // pixel: neighbours of 2, 3 and 2 give 3.
            squareHere[column] = isCounted && IsDark(pixel)
                ? 1 + std::min({squareAbove[column], squareAbove[column - 1], squareHere[column - 1]})
                : 0;
            look.largestDarkSquare = std::max(look.largestDarkSquare, squareHere[column]);
            // A difference of exactly 64 is still background. Background and skipped pixels both
            // end a run of blue.
            if (!isCounted || Difference(pixel, look.background) <= 64) {
                blueRow = 0;
                continue;
            }
            ++look.ink;
            look.inkBounds = RECT{std::min<LONG>(look.inkBounds.left, x), std::min<LONG>(look.inkBounds.top, y),
                                  std::max<LONG>(look.inkBounds.right, x + 1),
                                  std::max<LONG>(look.inkBounds.bottom, y + 1)};
            look.redInk += IsRed(pixel) ? 1 : 0;
            blueRow = IsBlue(pixel) ? blueRow + 1 : 0;
            look.blueInk += IsBlue(pixel) ? 1 : 0;
            look.longestBlueRow = std::max(look.longestBlueRow, blueRow);
        }
        // The old row can be reused without clearing, because each entry is overwritten before its
        // right-hand neighbour reads it.
        std::swap(squareAbove, squareHere);
    }
    if (look.ink == 0)
        look.inkBounds = RECT{};
    return look;
}

std::string Hex(COLORREF colour)
{
    // Seven characters and the terminating null.
    char text[8];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    const RECT& b = look.inkBounds;
    return out << "background " << Hex(look.background) << " over " << static_cast<int>(look.backgroundShare * 100) << "%, ink " << look.ink
               << " (blue " << look.blueInk << ", red " << look.redInk << ") in " << b.right - b.left << "x"
               << b.bottom - b.top << ", longest blue row " << look.longestBlueRow << ", largest dark square "
               << look.largestDarkSquare;
}

}  // namespace driver
