#include "Win32NewerFunctions.h"

#include "Win32SystemLibrary.h"

namespace fw {

NewerFunctions ResolveNewerFunctions()
{
    using Functions = NewerFunctions;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");  // loaded: the program imports from it
    Functions functions;
    functions.getDpiForWindow = ProcAddress<decltype(Functions::getDpiForWindow)>(user32, "GetDpiForWindow");
    functions.adjustWindowRectExForDpi =
        ProcAddress<decltype(Functions::adjustWindowRectExForDpi)>(user32, "AdjustWindowRectExForDpi");
    functions.getSystemMetricsForDpi =
        ProcAddress<decltype(Functions::getSystemMetricsForDpi)>(user32, "GetSystemMetricsForDpi");
    // Windows 8.1 has per-monitor DPI only in shcore, which Windows 7 lacks.
    if (!functions.getDpiForWindow)
        functions.getDpiForMonitor =
            ProcAddress<decltype(Functions::getDpiForMonitor)>(LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
    return functions;
}

}  // namespace fw
