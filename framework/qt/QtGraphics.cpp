#include "QtBackend.h"

namespace fw {

QColor QtColor(TColor color, const QPalette& palette)
{
    switch (color) {
    case TColor::BtnFace:
        return palette.color(QPalette::Button);
    case TColor::WindowText:
        return palette.color(QPalette::WindowText);
    case TColor::Blue:
        return QColor(0, 0, 255);
    }
    return {};
}

QFont QtFont(const TFont& font)
{
    QFont qfont(ToQt(font.Name));
    qfont.setPixelSize(font.Height);
    qfont.setUnderline(font.Underline);
    // Where the face is missing, the closest sans-serif stands in.
    qfont.setStyleHint(QFont::SansSerif);
    return qfont;
}

}  // namespace fw
