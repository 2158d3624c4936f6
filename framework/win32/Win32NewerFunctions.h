#pragma once

// The functions that Windows 7 lacks. The program imports none of them: they
// are looked up once at run time, and each one missing has a fallback.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace fw {

struct NewerFunctions {
    // user32, Windows 10 version 1607
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
    // shcore, Windows 8.1; looked up only where GetDpiForWindow is missing
    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
};

// Defined alone in its own file, so that a test program can link its own in
// place of it.
NewerFunctions ResolveNewerFunctions();

}  // namespace fw
