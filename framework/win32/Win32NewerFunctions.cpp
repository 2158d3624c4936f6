#include "Win32NewerFunctions.h"

namespace fw {
namespace {

template <class Function>
void Resolve(HMODULE module, const char* name, Function& function)
{
    // Through the generic function type: GetProcAddress's own type fits none.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

NewerFunctions ResolveNewerFunctions()
{
    NewerFunctions functions;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");  // loaded: the program imports from it
    Resolve(user32, "GetDpiForWindow", functions.getDpiForWindow);
    Resolve(user32, "AdjustWindowRectExForDpi", functions.adjustWindowRectExForDpi);
    Resolve(user32, "GetSystemMetricsForDpi", functions.getSystemMetricsForDpi);
    if (!functions.getDpiForWindow) {
        // Only from the system folder; Windows 7 has no shcore and may refuse
        // the flag, and either way the system DPI stands in.
        if (const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
            Resolve(shcore, "GetDpiForMonitor", functions.getDpiForMonitor);
    }
    return functions;
}

}  // namespace fw
