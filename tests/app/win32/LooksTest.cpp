// Looks at Halvex.exe's windows as a person would: captures them from the
// screen and checks, control by control, that each shows its text on its
// background, with no block of dark pixels where a control stands.

#include "Look.h"
#include "RemoteHalvex.h"

#include <string>
#include <vector>

namespace driver {
namespace {

RECT ScreenRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

std::vector<RECT> ChildRects(HWND window)
{
    std::vector<RECT> rects;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child))
            rects.push_back(ScreenRect(child));
    }
    return rects;
}

RECT ClientOnScreen(HWND window)
{
    RECT rect;
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int DisplayDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Text strokes are a few pixels wide; a square of dark pixels wider than
// this is a block, not a letter.
int LargestStroke()
{
    return MulDiv(4, DisplayDpi(), 96);
}

class HalvexLooks : public RemoteHalvex {
protected:
    // Captures the window as it has settled; keeps the capture when asked to.
    Capture Shoot(HWND window, const std::string& name)
    {
        Capture capture = Capture::Settled(window);
        if (!settings.screenshotFolder.empty()) {
            const int dpi = DisplayDpi();
            std::wstring file = settings.screenshotFolder + L"\\windows-" + Widen(name);
            if (dpi != 96)
                file += L"-" + std::to_wstring(dpi) + L"dpi";
            EXPECT_TRUE(capture.Save(file + L".bmp")) << "cannot write the capture of " << name;
        }
        return capture;
    }
};

// Text drawn over a background that covers most of the control.
void ExpectTextOn(const Look& look, COLORREF background)
{
    EXPECT_EQ(Hex(look.background), Hex(background)) << look;
    EXPECT_GE(look.backgroundShare, 0.5) << look;
    EXPECT_GT(look.ink, 0) << "no text: " << look;
    EXPECT_LE(look.largestDarkSquare, LargestStroke()) << "a block of dark pixels: " << look;
}

void ExpectPlainText(const Look& look, COLORREF background)
{
    ExpectTextOn(look, background);
    EXPECT_LE(look.blueInk, look.ink / 10) << "plain text drawn blue: " << look;
}

// Blue text, underlined from end to end.
void ExpectLink(const Look& look, COLORREF background)
{
    ExpectTextOn(look, background);
    EXPECT_GE(look.blueInk, look.ink * 8 / 10) << "a link not blue: " << look;
    EXPECT_GE(look.longestBlueRow, (look.inkBounds.right - look.inkBounds.left) * 9 / 10)
        << "a link not underlined: " << look;
}

// A push button: its caption on a light face.
void ExpectButton(const Capture& capture, HWND button)
{
    SCOPED_TRACE("button " + Narrow(Text(button)));
    RECT face = ScreenRect(button);
    const int border = MulDiv(3, DisplayDpi(), 96);
    InflateRect(&face, -border, -border);
    const Look look = LookAt(capture, face);
    EXPECT_TRUE(IsLight(look.background)) << look;
    EXPECT_GE(look.backgroundShare, 0.5) << look;
    EXPECT_GT(look.ink, 0) << "no caption: " << look;
    EXPECT_LE(look.largestDarkSquare, LargestStroke()) << "a block of dark pixels: " << look;
}

// Where no control stands, the form shows nothing but its colour.
void ExpectBareForm(const Capture& capture, HWND form)
{
    SCOPED_TRACE("the form between its controls");
    const Look look = LookAt(capture, ClientOnScreen(form), ChildRects(form));
    EXPECT_EQ(Hex(look.background), Hex(GetSysColor(COLOR_BTNFACE))) << look;
    EXPECT_EQ(look.ink, 0) << look;
}

TEST_F(HalvexLooks, MainWindowShowsItsControlsOnTheFormsColour)
{
    Type(L"attack");
    PressEnter();
    ASSERT_TRUE(WaitForText(L"851983"));
    const Capture capture = Shoot(main_, "main");

    ExpectBareForm(capture, main_);
    for (HWND button : {convert_, copy_, about_})
        ExpectButton(capture, button);
    SCOPED_TRACE("the text box");
    ExpectTextOn(LookAt(capture, ClientOnScreen(edit_)), GetSysColor(COLOR_WINDOW));
}

TEST_F(HalvexLooks, AboutWindowShowsEachLabelOnTheFormsColour)
{
    const auto about = OpenAbout();
    ASSERT_TRUE(about) << "no About window";
    const Capture capture = Shoot(*about, "about");

    ExpectBareForm(capture, *about);
    const COLORREF form = GetSysColor(COLOR_BTNFACE);
    const std::vector<HWND> labels = Children(*about, L"Static");
    EXPECT_EQ(labels.size(), 6u);
    for (HWND label : labels) {
        const std::wstring text = Text(label);
        SCOPED_TRACE("label \"" + Narrow(text) + "\"");
        const Look look = LookAt(capture, ScreenRect(label));
        if (text.starts_with(L"http") || text.find(L'@') != std::wstring::npos)
            ExpectLink(look, form);
        else
            ExpectPlainText(look, form);
    }
    ExpectButton(capture, ChildWithText(*about, L"Button", L"Close"));
}

// A box: its text on the box's own background, its OK button, and beside
// them the stop icon (error) or nothing (information).
void ExpectBox(const Capture& capture, HWND box, bool stopIcon)
{
    const HWND text = GetDlgItem(box, 0xFFFF);
    const HWND ok = ChildWithText(box, L"Button", L"OK");
    const Look beside = LookAt(capture, ClientOnScreen(box), {ScreenRect(text), ScreenRect(ok)});
    {
        SCOPED_TRACE("the box's text");
        ExpectPlainText(LookAt(capture, ScreenRect(text)), beside.background);
    }
    ExpectButton(capture, ok);
    if (stopIcon) {
        EXPECT_GT(beside.ink, 0) << "no icon: " << beside;
        EXPECT_GE(beside.redInk, beside.ink / 4) << "not the stop icon: " << beside;
    } else {
        EXPECT_EQ(beside.ink, 0) << "more than text and button: " << beside;
    }
}

TEST_F(HalvexLooks, BoxesShowTheirTextButtonAndIcon)
{
    const struct {
        const char* name;
        std::wstring typed;
        bool stopIcon;
    } boxes[] = {
        {"information", L"1", false},
        {"error", L"85abc", true},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::string(b.name) + " box");
        ClearBox();
        Type(b.typed);
        PressEnter();
        const auto box = OpenBox();
        ASSERT_TRUE(box) << "no box";
        ExpectBox(Shoot(*box, b.name), *box, b.stopIcon);
        Dismiss(*box);
        Settle();
    }
}

}  // namespace
}  // namespace driver
