#include "WebBackend.h"

namespace fw {

std::string CssColor(TColor color)
{
    switch (color) {
    case TColor::BtnFace:
        return "ButtonFace";
    case TColor::WindowText:
        return "CanvasText";
    case TColor::Blue:
        return "rgb(0, 0, 255)";
    }
    return "CanvasText";
}

// The face asked for where the system has it, else the system's own UI font.
void ApplyFont(const val& element, const TFont& font)
{
    val style = element["style"];
    style.set("fontFamily", val("\"" + font.Name + "\", system-ui, sans-serif"));
    style.set("fontSize", val(std::to_string(font.Height) + "px"));
    style.set("color", val(CssColor(font.Color)));
    style.set("textDecorationLine", val(font.Underline ? "underline" : "none"));
}

}  // namespace fw
