// Starts the real Halvex.exe and uses it from outside, as a person would,
// and looks at what its windows show.
// Usage: HalvexDriver.exe <Halvex.exe> <opened-urls.txt> [screenshot-folder]
// With a screenshot folder, the looks tests keep what they captured there.

#include "RemoteHalvex.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace driver {
namespace {

using HalvexBehaviour = RemoteHalvex;

TEST_F(HalvexBehaviour, ConvertsBothWaysReportsAndCopies)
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
        SCOPED_TRACE(Narrow(c.typed));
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
    // The clipboard is read only once Halvex has taken it: while this test
    // held it open to look, the edit's copy would find it taken, and copy
    // nothing, as on Windows.
    const DWORD before = GetClipboardSequenceNumber();
    Click(copy_);
    EXPECT_TRUE(WaitFor<bool>([before]() -> std::optional<bool> {
        return GetClipboardSequenceNumber() != before ? std::optional{true} : std::nullopt;
    })) << "Halvex never took the clipboard";
    const auto copied = WaitFor<std::wstring>([this]() -> std::optional<std::wstring> {
        const std::wstring text = Clipboard();
        return text == L"851971" ? std::optional{text} : std::nullopt;
    });
    EXPECT_TRUE(copied) << "the clipboard holds " << Narrow(Clipboard());

    ClearBox();
    Click(copy_);
    const auto box = ReadAndDismissBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"No order to copy.");
}

TEST_F(HalvexBehaviour, TakesALongPasteAndStaysUsable)
{
    // More than the 32,767 characters an edit takes unless told otherwise: a
    // megabyte, but under Wine 40,000, as its edit control takes time
    // quadratic in the length (about 20 s for 128 Ki characters).
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    const std::wstring letters(wine ? 40000 : 1 << 20, L'a');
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

TEST_F(HalvexBehaviour, AboutWindowLinksAndClose)
{
    const auto about = OpenAbout();
    ASSERT_TRUE(about) << "no About window";
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the About window is not modal";
    const HWND web = Child(*about, L"Static", [](const std::wstring& t) { return t.starts_with(L"http"); });
    const HWND mail = Child(*about, L"Static", [](const std::wstring& t) { return t.find(L'@') != std::wstring::npos; });
    ASSERT_TRUE(web && mail);
    std::wstring mailAddress = Text(mail);
    mailAddress.erase(0, 1);  // the label begins with a space

    // winebrowser hands the address on as a parsed URL: a bare host gains a "/".
    std::wstring webAddress = Text(web);
    if (std::count(webAddress.begin(), webAddress.end(), L'/') == 2)
        webAddress += L'/';
    const std::vector<std::wstring> expected = {webAddress, L"mailto:" + mailAddress};
    // Each click starts a winebrowser of its own; the next click waits for the
    // last one's record, so that the records come in the order of the clicks.
    const auto openedAfter = [&](std::size_t clicks) {
        return WaitFor<std::vector<std::wstring>>([&]() -> std::optional<std::vector<std::wstring>> {
            std::ifstream log(settings.urlLogPath);
            std::vector<std::wstring> lines;
            for (std::string line; std::getline(log, line);)
                lines.push_back(Widen(line));
            return lines.size() >= clicks ? std::optional{lines} : std::nullopt;
        });
    };
    ClickLabel(web);
    ASSERT_TRUE(openedAfter(1)) << "the shell was handed nothing";
    ClickLabel(mail);
    const auto opened = openedAfter(expected.size());
    ASSERT_TRUE(opened) << "the shell was handed nothing for the mail link";
    EXPECT_EQ(*opened, expected);
    EXPECT_TRUE(IsWindowVisible(*about));

    Click(ChildWithText(*about, L"Button", L"Close"));
    EXPECT_TRUE(WaitUntilHidden(*about)) << "Close left the About window open";
    EXPECT_TRUE(IsWindowEnabled(main_));

    PostMessageW(main_, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, Patience), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(process_.hProcess, &status);
    EXPECT_EQ(status, 0u);
}

TEST_F(HalvexBehaviour, EscapeClosesAboutButNotTheMainWindow)
{
    PressKey(edit_, VK_ESCAPE);
    // Posted to one thread, the keys keep their order: the typing is seen
    // only after the Escape has been handled.
    Type(L"x");
    EXPECT_TRUE(IsWindowVisible(main_)) << "Escape closed the main window";
    EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "Escape ended Halvex";

    for (const char* round : {"first About", "About again"}) {
        SCOPED_TRACE(round);
        const auto about = OpenAbout();
        ASSERT_TRUE(about) << "no About window";
        ASSERT_FALSE(IsWindowEnabled(main_));
        PressKey(ChildWithText(*about, L"Button", L"Close"), VK_ESCAPE);
        EXPECT_TRUE(WaitUntilHidden(*about)) << "Escape left the About window open";
        Settle();
        EXPECT_TRUE(IsWindowEnabled(main_)) << "the main window takes no input after Escape";
    }

    // The main window takes input again: a conversion goes through.
    ClearBox();
    Type(L"851983");
    PressEnter();
    EXPECT_TRUE(WaitForText(L"attack"));
}

}  // namespace
}  // namespace driver

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: HalvexDriver.exe <Halvex.exe> <opened-urls.txt> [screenshot-folder]\n", stderr);
        return 2;
    }
    // Halvex is per-monitor DPI aware; so is its driver, or Wine would scale
    // the coordinates that it reads.
    SetProcessDPIAware();
    driver::settings.halvexPath = driver::Widen(argv[1]);
    driver::settings.urlLogPath = argv[2];
    if (argc == 4)
        driver::settings.screenshotFolder = driver::Widen(argv[3]);
    return RUN_ALL_TESTS();
}
