/*
 * Holds a window at a fixed size, through Qt's size limits or, on Wayland, by resizing it back.
 */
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
        // Raises any earlier maximum before the resize, because resize() is clamped to the limits.
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.resize(size);
    } else {
        window.setFixedSize(size);
    }
}

bool SizedByCompositor(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void KeepFixedWindowSize(QWidget& window, QSize size)
{
    if (size.isValid() && !SizedByCompositor(window) && window.size() != size)
        window.resize(size);
}

}  // namespace fw
