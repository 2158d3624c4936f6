#pragma once

#include <string>

namespace fw {

enum class TColor {
    BtnFace,     // the system's button-face colour
    WindowText,  // the system's colour for text
    Blue,
};

struct TFont {
    std::string Name;
    int Height = 11;  // character height in 96-DPI pixels
    TColor Color = TColor::WindowText;
    bool Underline = false;
};

}  // namespace fw
