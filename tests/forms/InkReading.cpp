#include "InkReading.h"

#include <cstdlib>

namespace probe {
namespace {

int Distance(const Rgb& a, const Rgb& b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

}  // namespace

Ink InkOfPixels(const std::vector<Rgb>& pixels)
{
    if (pixels.empty())
        return Ink::None;
    const Rgb background = pixels.front();
    Rgb ink = background;
    for (const Rgb& pixel : pixels) {
        if (Distance(pixel, background) > Distance(ink, background))
            ink = pixel;
    }
    // Smoothed edges blend ink into the background; the farthest pixel is
    // the one that the stroke covers most.
    constexpr int faint = 120;
    constexpr int low = 110;
    if (Distance(ink, background) < faint)
        return Ink::None;
    if (ink.red <= low && ink.green <= low && ink.blue <= low)
        return Ink::Dark;
    if (ink.red <= low && ink.green <= low && ink.blue >= 160)
        return Ink::Blue;
    return Ink::Other;
}

}  // namespace probe
