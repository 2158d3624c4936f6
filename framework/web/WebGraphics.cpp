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
void ApplyFont(const JsValue& element, const TFont& font)
{
    JsValue style = element["style"];
    style.Set("fontFamily", JsValue("\"" + font.Name + "\", system-ui, sans-serif"));
    style.Set("fontSize", JsValue(std::to_string(font.Height) + "px"));
    style.Set("color", JsValue(CssColor(font.Color)));
    style.Set("textDecorationLine", JsValue(font.Underline ? "underline" : "none"));
}

}  // namespace fw
