#pragma once

#include <string>

namespace fw {

enum class TColor {
    BtnFace,  // the system's button-face colour
};

struct TFont {
    std::string Name;
    int Height = 11;  // character height in 96-DPI pixels
};

}  // namespace fw
