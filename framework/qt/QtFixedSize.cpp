#include "QtBackend.h"

#include <QGuiApplication>

namespace fw {

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetFixedWindowSize(QWidget& window, QSize size)
{
    if (OnWayland()) {
        window.setMinimumSize(size);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.resize(size);
    } else {
        window.setFixedSize(size);
    }
}

void KeepFixedWindowSize(QWidget& window, QSize size)
{
    const bool sizedByCompositor = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (size.isValid() && !sizedByCompositor && window.size() != size)
        window.resize(size);
}

}  // namespace fw
