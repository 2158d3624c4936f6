#pragma once

// What the screen shows over a rectangle, read back from the screen's device
// context: the pixels a person sees, whichever process drew them.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace driver {

class Capture {
public:
    explicit Capture(const RECT& area);  // screen coordinates

    // The window and its frame, once two captures in a row agree: painting
    // and Wine's flushing to the display have finished.
    static Capture Settled(HWND window);

    const RECT& Area() const { return area_; }
    COLORREF At(int x, int y) const;  // screen coordinates, inside Area()
    bool SameAs(const Capture& other) const;

    // As a 24-bit BMP file.
    bool Save(const std::wstring& path) const;

private:
    RECT area_;
    int width_;
    int height_;
    std::vector<COLORREF> pixels_;  // rows top to bottom
};

}  // namespace driver
