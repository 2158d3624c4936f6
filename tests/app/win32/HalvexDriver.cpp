// Starts the real Halvex.exe and uses it from outside, as a person would:
// finds its windows and controls, types, presses Enter, clicks, reads and
// dismisses its boxes, reads the clipboard, and opens the About window.
// Usage: HalvexDriver.exe <Halvex.exe> <opened-urls.txt>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

std::wstring halvexPath;
std::string urlLogPath;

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

// Polls until found returns a value, for at most ten seconds.
template <class T>
std::optional<T> WaitFor(const std::function<std::optional<T>()>& found)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto value = found())
            return value;
        Sleep(20);
    }
    return std::nullopt;
}

std::vector<HWND> TopLevelWindowsOf(DWORD process)
{
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{process, {}};
    EnumWindows([](HWND window, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && IsWindowVisible(window))
            s->found.push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Child(HWND parent, const wchar_t* windowClass, const std::function<bool(const std::wstring&)>& textMatches)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassOf(child).c_str(), windowClass) == 0 && textMatches(Text(child)))
            return child;
    }
    return nullptr;
}

HWND ChildWithText(HWND parent, const wchar_t* windowClass, const std::wstring& text)
{
    return Child(parent, windowClass, [&text](const std::wstring& t) { return t == text; });
}

struct Box {
    std::wstring caption;
    std::wstring text;
    bool anyIcon = false;
    std::vector<std::wstring> buttons;
};

std::wstring Widen(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

class HalvexDriver : public testing::Test {
protected:
    void SetUp() override
    {
        std::remove(urlLogPath.c_str());
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + halvexPath + L"\"";
        ASSERT_TRUE(CreateProcessW(halvexPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process_))
            << "cannot start " << GetLastError();
        const auto main = WaitFor<HWND>([this]() -> std::optional<HWND> {
            for (HWND window : TopLevelWindowsOf(process_.dwProcessId)) {
                if (ClassOf(window) == L"HalvexForm" && Text(window) == L"Halvex")
                    return window;
            }
            return std::nullopt;
        });
        ASSERT_TRUE(main) << "no window titled Halvex";
        main_ = *main;
        edit_ = Child(main_, L"Edit", [](const std::wstring&) { return true; });
        convert_ = ChildWithText(main_, L"Button", L"Convert");
        copy_ = ChildWithText(main_, L"Button", L"Copy To Clipboard");
        about_ = ChildWithText(main_, L"Button", L"About");
        ASSERT_TRUE(edit_ && convert_ && copy_ && about_);
    }

    void TearDown() override
    {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    // Keys and clicks are posted: they go through Halvex's own message loop.
    // Returns once Halvex's box holds the text.
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            PostMessageW(edit_, WM_CHAR, c, 1);
        EXPECT_TRUE(WaitForText(text)) << "typing went astray";
    }
    bool WaitForText(const std::wstring& text)
    {
        return WaitFor<bool>([&]() -> std::optional<bool> {
            return Text(edit_) == text ? std::optional{true} : std::nullopt;
        }).has_value();
    }
    void PressEnter()
    {
        PostMessageW(edit_, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(edit_, WM_KEYUP, VK_RETURN, 1 | (1u << 30) | (1u << 31));
    }
    static void Click(HWND control) { PostMessageW(control, BM_CLICK, 0, 0); }
    static void ClickLabel(HWND label)
    {
        PostMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    void ClearBox()
    {
        SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    }

    // Waits until Halvex has handled everything sent so far.
    void Settle() { SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr); }

    std::optional<HWND> FindBox()
    {
        for (HWND window : TopLevelWindowsOf(process_.dwProcessId)) {
            if (ClassOf(window) == L"#32770")
                return window;
        }
        return std::nullopt;
    }

    std::optional<HWND> OpenBox()
    {
        return WaitFor<HWND>([this] { return FindBox(); });
    }

    // Reads the open box and dismisses it with its button.
    std::optional<Box> ReadAndDismissBox()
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
        HWND first = nullptr;
        for (HWND child = GetWindow(*window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (ClassOf(child) == L"Button") {
                box.buttons.push_back(Text(child));
                first = first ? first : child;
            }
        }
        EXPECT_FALSE(IsWindowEnabled(main_)) << "the box is not modal";
        Click(first);
        WaitFor<bool>([&]() -> std::optional<bool> {
            return IsWindow(*window) && IsWindowVisible(*window) ? std::nullopt : std::optional{true};
        });
        Settle();
        return box;
    }

    std::wstring Clipboard()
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

    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    HWND edit_ = nullptr;
    HWND convert_ = nullptr;
    HWND copy_ = nullptr;
    HWND about_ = nullptr;
};

TEST_F(HalvexDriver, ConvertsBothWaysReportsAndCopies)
{
    const struct {
        std::wstring typed;
        bool byEnter;
        std::wstring result;  // what the box holds afterwards
        std::wstring report;  // empty: no box
        bool stopIcon;
    } cases[] = {
        {L"851983", true, L"attack", L"", false},
        {L"ATTACK", false, L"851983", L"", false},
        {L"0xd000f", true, L"attack", L"", false},
        {L"", true, L"", L"Please write the order you want to convert.", false},
        {L"-1", false, L"-1", L"Invalid input.", false},
        {L"851976", true, L"851976", L"Order Id has no string representation.", false},
        {L"1", true, L"1", L"Order Id does not exist.", false},
        {L"attackx", true, L"attackx", L"Order String does not exist.", false},
        {L"85ABC", true, L"85ABC", L"'85abc' is not a valid integer value.", true},
        {L"\u00c4rger", true, L"\u00c4rger", L"Invalid input.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        ClearBox();
        Type(c.typed);
        if (c.byEnter)
            PressEnter();
        else
            Click(convert_);
        if (c.report.empty()) {
            EXPECT_TRUE(WaitForText(c.result));
            EXPECT_FALSE(FindBox()) << "an unexpected box";
        } else {
            const auto box = ReadAndDismissBox();
            ASSERT_TRUE(box) << "no box";
            EXPECT_EQ(box->caption, L"Halvex");
            EXPECT_EQ(box->text, c.report);
            EXPECT_EQ(box->anyIcon, c.stopIcon);
            EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
        }
        EXPECT_EQ(Text(edit_), c.result);
        EXPECT_TRUE(IsWindowEnabled(main_));
    }

    ClearBox();
    Type(L"smart");
    PressEnter();
    EXPECT_TRUE(WaitForText(L"851971"));
    Click(copy_);
    const auto copied = WaitFor<std::wstring>([this]() -> std::optional<std::wstring> {
        const std::wstring text = Clipboard();
        return text == L"851971" ? std::optional{text} : std::nullopt;
    });
    EXPECT_TRUE(copied) << "the clipboard holds " << std::string(Clipboard().begin(), Clipboard().end());

    ClearBox();
    Click(copy_);
    const auto box = ReadAndDismissBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"No order to copy.");
}

TEST_F(HalvexDriver, TakesALongPasteAndStaysUsable)
{
    // A megabyte, but Wine's edit control takes minutes over more than a few
    // thousand characters (time quadratic in the length).
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    const std::wstring letters(wine ? 8192 : 1 << 20, L'a');
    // A cross-process WM_SETTEXT of a megabyte would end Halvex under Wine: paste it.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (letters.size() + 1) * sizeof(wchar_t));
    auto* buffer = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(letters.begin(), letters.end(), buffer);
    buffer[letters.size()] = L'\0';
    GlobalUnlock(data);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();

    ClearBox();
    SendMessageW(edit_, WM_PASTE, 0, 0);
    EXPECT_EQ(SendMessageW(edit_, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(letters.size()));
    PressEnter();
    const auto box = ReadAndDismissBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"Order String does not exist.");

    ClearBox();
    Type(L"851983");
    PressEnter();
    EXPECT_TRUE(WaitForText(L"attack"));
}

TEST_F(HalvexDriver, AboutWindowLinksAndClose)
{
    Click(about_);
    const auto about = WaitFor<HWND>([this]() -> std::optional<HWND> {
        for (HWND window : TopLevelWindowsOf(process_.dwProcessId)) {
            if (ClassOf(window) == L"HalvexForm" && Text(window) == L"About")
                return window;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(about) << "no About window";
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the About window is not modal";
    const HWND web = Child(*about, L"Static", [](const std::wstring& t) { return t.starts_with(L"http"); });
    const HWND mail = Child(*about, L"Static", [](const std::wstring& t) { return t.find(L'@') != std::wstring::npos; });
    ASSERT_TRUE(web && mail);
    std::wstring mailAddress = Text(mail);
    mailAddress.erase(0, 1);  // the label begins with a space

    ClickLabel(web);
    ClickLabel(mail);
    // winebrowser hands the address on as a parsed URL: a bare host gains a "/".
    std::wstring webAddress = Text(web);
    if (std::count(webAddress.begin(), webAddress.end(), L'/') == 2)
        webAddress += L'/';
    const std::vector<std::wstring> expected = {webAddress, L"mailto:" + mailAddress};
    const auto opened = WaitFor<std::vector<std::wstring>>([&]() -> std::optional<std::vector<std::wstring>> {
        std::ifstream log(urlLogPath);
        std::vector<std::wstring> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(Widen(line));
        return lines.size() >= expected.size() ? std::optional{lines} : std::nullopt;
    });
    ASSERT_TRUE(opened) << "the shell was handed nothing";
    EXPECT_EQ(*opened, expected);
    EXPECT_TRUE(IsWindowVisible(*about));

    Click(ChildWithText(*about, L"Button", L"Close"));
    EXPECT_TRUE(WaitFor<bool>([&]() -> std::optional<bool> {
        return IsWindowVisible(*about) ? std::nullopt : std::optional{true};
    })) << "Close left the About window open";
    EXPECT_TRUE(IsWindowEnabled(main_));

    PostMessageW(main_, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, 10000), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(process_.hProcess, &status);
    EXPECT_EQ(status, 0u);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: HalvexDriver.exe <Halvex.exe> <opened-urls.txt>\n", stderr);
        return 2;
    }
    halvexPath = Widen(argv[1]);
    urlLogPath = argv[2];
    return RUN_ALL_TESTS();
}
