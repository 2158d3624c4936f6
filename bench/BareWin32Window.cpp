// The yardstick for Halvex.exe's start-up under Wine: a bare Win32 window
// with the same four controls, built by the same build.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Bare";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, L"Bare", L"Bare", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                        CW_USEDEFAULT, CW_USEDEFAULT, 287, 108, nullptr, nullptr, instance, nullptr);
    const auto child = [&](const wchar_t* type, const wchar_t* text, DWORD style, DWORD exStyle, int x, int y, int w,
                           int h) {
        CreateWindowExW(exStyle, type, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, window, nullptr,
                        instance, nullptr);
    };
    child(L"EDIT", L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 8, 169, 21);
    child(L"BUTTON", L"Convert", BS_DEFPUSHBUTTON, 0, 184, 8, 81, 25);
    child(L"BUTTON", L"Copy To Clipboard", BS_PUSHBUTTON, 0, 8, 40, 169, 25);
    child(L"BUTTON", L"About", BS_PUSHBUTTON, 0, 184, 40, 81, 25);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
