/*
 * Drives a separate process through window messages. SetUp starts the program and stores the
 * handles of its main window and controls, which the other methods rely on, so settings must be
 * filled in before it runs. Keys and clicks are posted and take effect later, so methods that need
 * their outcome poll with WaitFor; text is read with sent messages, which return with the answer.
 * TearDown ends the process whatever state the test left it in.
 */
#include "RemoteHalvex.h"

#include <cstdio>

namespace driver {

Settings settings;

namespace {

std::vector<HWND> TopLevelWindowsOf(DWORD process)
{
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{process, {}};
    // The callback can't capture anything, so the search travels through lParam.
    EnumWindows([](HWND window, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && IsWindowVisible(window))
            s->found.push_back(window);
        // Returning FALSE would end the enumeration at this window.
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::wstring Widen(const std::string& text)
{
    // UTF-8 never needs fewer bytes than UTF-16 needs units, so the byte count is room enough: a
    // two-byte "é" becomes one unit, and resize drops the rest.
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    // The first call only measures, since one UTF-16 unit may take up to three bytes.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

// Sends WM_GETTEXT itself because GetWindowText can't read the text of a control in another
// process. The extra character is room for the terminating null, cut off again afterwards.
std::wstring Text(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Gives the first match in Z order among the direct children, or nullptr.
HWND Child(HWND parent, const wchar_t* windowClass, const std::function<bool(const std::wstring&)>& textMatches)
{
    for (HWND child : Children(parent, windowClass)) {
        if (textMatches(Text(child)))
            return child;
    }
    return nullptr;
}

HWND ChildWithText(HWND parent, const wchar_t* windowClass, const std::wstring& text)
{
    return Child(parent, windowClass, [&text](const std::wstring& t) { return t == text; });
}

std::vector<HWND> Children(HWND parent, const wchar_t* windowClass)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Window class names are case-insensitive in Windows, so the comparison is too.
        if (_wcsicmp(ClassOf(child).c_str(), windowClass) == 0)
            found.push_back(child);
    }
    return found;
}

// A failed ASSERT leaves SetUp at once, with the later handles still null; the test body is then
// skipped, but TearDown still runs.
void RemoteHalvex::SetUp()
{
    // Removes what an earlier run may have logged, so that it isn't taken for this test's output.
    std::remove(settings.urlLogPath.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write to its command line, hence a modifiable string. The quotes keep a
    // path with spaces in one piece.
    std::wstring commandLine = L"\"" + settings.halvexPath + L"\"";
    ASSERT_TRUE(CreateProcessW(settings.halvexPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process_))
        << "cannot start " << GetLastError();
    const auto main = FindForm(L"Halvex");
    ASSERT_TRUE(main) << "no window titled Halvex";
    main_ = *main;
    edit_ = Child(main_, L"Edit", [](const std::wstring&) { return true; });
    convert_ = ChildWithText(main_, L"Button", L"Convert");
    copy_ = ChildWithText(main_, L"Button", L"Copy To Clipboard");
    about_ = ChildWithText(main_, L"Button", L"About");
    ASSERT_TRUE(edit_ && convert_ && copy_ && about_);
}

void RemoteHalvex::TearDown()
{
    // The handle is null when the process never started. Terminating it also works while a modal
    // box is open.
    if (process_.hProcess) {
        TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

// The wait compares the box's whole content, so the box should be empty beforehand: with "1" left
// in it, typing "abc" would not match.
void RemoteHalvex::Type(const std::wstring& text)
{
    for (wchar_t c : text)
        PostMessageW(edit_, WM_CHAR, c, 1);
    EXPECT_TRUE(WaitForText(text)) << "typing went astray";
}

bool RemoteHalvex::WaitForText(const std::wstring& text)
{
    // The lambda gives true or nothing, so having a value is the answer; false means that Patience
    // ran out.
    return WaitFor<bool>([&]() -> std::optional<bool> {
        return Text(edit_) == text ? std::optional{true} : std::nullopt;
    }).has_value();
}

void RemoteHalvex::PressKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // Bit 30 says the key was down before and bit 31 that it is being released, as in a real
    // key-up.
    PostMessageW(window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

void RemoteHalvex::ClickLabel(HWND label)
{
    PostMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Sent rather than posted, so the box is empty on return; it can overtake keys still waiting in
// the queue.
void RemoteHalvex::ClearBox()
{
    SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
}

void RemoteHalvex::Settle()
{
    // WM_NULL does nothing itself: the reply is what counts. The timeout keeps a hung program from
    // blocking the test for ever.
    SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_BLOCK, Patience, nullptr);
}

std::optional<HWND> RemoteHalvex::FindForm(const std::wstring& caption)
{
    return WaitFor<HWND>([&]() -> std::optional<HWND> {
        for (HWND window : TopLevelWindowsOf(process_.dwProcessId)) {
            // The main and About windows share this class, so the caption tells them apart.
            if (ClassOf(window) == L"HalvexForm" && Text(window) == caption)
                return window;
        }
        return std::nullopt;
    });
}

std::optional<HWND> RemoteHalvex::OpenAbout()
{
    Click(about_);
    return FindForm(L"About");
}

// Looks once without waiting, whereas OpenBox polls. "#32770" is the system's dialog class, which
// message boxes use.
std::optional<HWND> RemoteHalvex::FindBox()
{
    for (HWND window : TopLevelWindowsOf(process_.dwProcessId)) {
        if (ClassOf(window) == L"#32770")
            return window;
    }
    return std::nullopt;
}

std::optional<HWND> RemoteHalvex::OpenBox()
{
    return WaitFor<HWND>([this] { return FindBox(); });
}

std::optional<Box> RemoteHalvex::ReadAndDismissBox()
{
    const auto window = OpenBox();
    if (!window)
        return std::nullopt;
    Box box;
    box.caption = Text(*window);
    box.text = Text(GetDlgItem(*window, 0xFFFF));
    // The icon control: 0x14 in Windows' message box, stc1 (0x440) in Wine's.
    HWND icon = GetDlgItem(*window, 0x14);
    if (!icon)
        icon = GetDlgItem(*window, 0x440);
    // Icon handles are the box's process's own: which icon it is, the
    // in-process tests check.
    box.anyIcon = icon && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
    for (HWND button : Children(*window, L"Button"))
        box.buttons.push_back(Text(button));
    // Must come before Dismiss, as the main window is enabled again once the box closes.
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the box is not modal";
    Dismiss(*window);
    Settle();
    return box;
}

// Clicks the first button in Z order, whatever its caption. A box without buttons is only waited
// for, up to Patience.
void RemoteHalvex::Dismiss(HWND box)
{
    const std::vector<HWND> buttons = Children(box, L"Button");
    if (!buttons.empty())
        Click(buttons.front());
    WaitUntilHidden(box);
}

bool RemoteHalvex::WaitUntilHidden(HWND window)
{
    return WaitFor<bool>([&]() -> std::optional<bool> {
        // A destroyed window counts as hidden.
        return IsWindow(window) && IsWindowVisible(window) ? std::nullopt : std::optional{true};
    }).has_value();
}

// Gives an empty string when the clipboard can't be opened or holds no Unicode text. The data
// handle stays the clipboard's own, so it is unlocked but not freed.
std::wstring RemoteHalvex::Clipboard()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

}  // namespace driver
