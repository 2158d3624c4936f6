#include "Win32Backend.h"

namespace fw {

COLORREF ColorRef(TColor color)
{
    switch (color) {
    case TColor::BtnFace:
        return GetSysColor(COLOR_BTNFACE);
    case TColor::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::Blue:
        return RGB(0, 0, 255);
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

HBRUSH BrushOf(TColor color)
{
    switch (color) {
    case TColor::BtnFace:
        return GetSysColorBrush(COLOR_BTNFACE);
    case TColor::WindowText:
        return GetSysColorBrush(COLOR_WINDOWTEXT);
    case TColor::Blue: {
        static const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));  // kept for the process's life
        return blue;
    }
    }
    return GetSysColorBrush(COLOR_BTNFACE);
}

int Scale(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

HFONT CreateScaledFont(const TFont& font, UINT dpi)
{
    // A negative height asks for the character height, as the layout gives it.
    return CreateFontW(-Scale(font.Height, dpi), 0, 0, 0, FW_NORMAL, FALSE, font.Underline ? TRUE : FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, Widen(font.Name).c_str());
}

}  // namespace fw
