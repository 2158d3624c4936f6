#pragma once

// Starts the real Halvex.exe and uses it from outside, as a person would:
// finds its windows and controls, types, presses keys, clicks, reads and
// dismisses its boxes, and reads the clipboard.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// Set by main from the command line.
struct Settings {
    std::wstring halvexPath;
    std::string urlLogPath;
    std::wstring screenshotFolder;  // empty: the captures are not kept
};
extern Settings settings;

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
std::wstring Text(HWND window);
std::wstring ClassOf(HWND window);

// The ceiling of a wait that ends on what it waits for, in milliseconds:
// only a busy machine comes near it.
constexpr DWORD Patience = 120000;

// Polls until found returns a value, for at most Patience.
template <class T>
std::optional<T> WaitFor(const std::function<std::optional<T>()>& found)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < Patience) {
        if (auto value = found())
            return value;
        Sleep(20);
    }
    return std::nullopt;
}

HWND Child(HWND parent, const wchar_t* windowClass, const std::function<bool(const std::wstring&)>& textMatches);
HWND ChildWithText(HWND parent, const wchar_t* windowClass, const std::wstring& text);
std::vector<HWND> Children(HWND parent, const wchar_t* windowClass);

struct Box {
    std::wstring caption;
    std::wstring text;
    bool anyIcon = false;
    std::vector<std::wstring> buttons;
};

class RemoteHalvex : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Keys and clicks are posted: they go through Halvex's own message loop.
    // Returns once Halvex's box holds the text.
    void Type(const std::wstring& text);
    bool WaitForText(const std::wstring& text);
    static void PressKey(HWND window, WPARAM key);
    void PressEnter() { PressKey(edit_, VK_RETURN); }
    static void Click(HWND control) { PostMessageW(control, BM_CLICK, 0, 0); }
    static void ClickLabel(HWND label);
    void ClearBox();

    // Waits until Halvex has handled everything sent so far.
    void Settle();

    std::optional<HWND> FindForm(const std::wstring& caption);
    std::optional<HWND> OpenAbout();  // clicks About and waits for the window
    std::optional<HWND> FindBox();
    std::optional<HWND> OpenBox();
    // Reads the open box and dismisses it with its button.
    std::optional<Box> ReadAndDismissBox();
    static void Dismiss(HWND box);
    static bool WaitUntilHidden(HWND window);

    std::wstring Clipboard();

    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    HWND edit_ = nullptr;
    HWND convert_ = nullptr;
    HWND copy_ = nullptr;
    HWND about_ = nullptr;
};

}  // namespace driver
