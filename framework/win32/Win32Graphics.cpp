#include "Win32Backend.h"

namespace fw {

namespace {

constexpr COLORREF BlueRef = RGB(0, 0, 255);

// The system colour a TColor names, or -1 for a fixed colour.
int SystemColorIndex(TColor color)
{
    switch (color) {
    case TColor::BtnFace:
        return COLOR_BTNFACE;
    case TColor::WindowText:
        return COLOR_WINDOWTEXT;
    case TColor::Blue:
        break;
    }
    return -1;
}

}  // namespace

COLORREF ColorRef(TColor color)
{
    const int index = SystemColorIndex(color);
    return index >= 0 ? GetSysColor(index) : BlueRef;
}

HBRUSH BrushOf(TColor color)
{
    const int index = SystemColorIndex(color);
    if (index >= 0)
        return GetSysColorBrush(index);
    static const HBRUSH blue = CreateSolidBrush(BlueRef);  // kept for the process's life
    return blue;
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
