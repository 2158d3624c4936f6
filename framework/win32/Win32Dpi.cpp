#include "Win32Backend.h"
#include "Win32NewerFunctions.h"

namespace fw {
namespace {

constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

const NewerFunctions& Newer()
{
    static const NewerFunctions functions = ResolveNewerFunctions();
    return functions;
}

// The one DPI of the whole desktop, as Windows 7 and 8 have it; it changes
// only when the user signs in again.
UINT SystemDpi()
{
    static const UINT dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int logPixels = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return logPixels > 0 ? static_cast<UINT>(logPixels) : USER_DEFAULT_SCREEN_DPI;
    }();
    return dpi;
}

}  // namespace

UINT WindowDpi(HWND window)
{
    const NewerFunctions& newer = Newer();
    if (newer.getDpiForWindow)
        return newer.getDpiForWindow(window);
    UINT x = 0;
    UINT y = 0;
    if (newer.getDpiForMonitor &&
        SUCCEEDED(newer.getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), EffectiveDpi, &x, &y)))
        return x;
    return SystemDpi();
}

void AdjustFrame(RECT& frame, DWORD style, DWORD exStyle, UINT dpi)
{
    if (Newer().adjustWindowRectExForDpi)
        Newer().adjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);  // older Windows draws frames at the system DPI
}

int SystemMetric(int index, UINT dpi)
{
    if (Newer().getSystemMetricsForDpi)
        return Newer().getSystemMetricsForDpi(index, dpi);
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace fw
