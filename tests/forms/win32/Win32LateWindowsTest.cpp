// A Win32 form makes its windows when first needed; what was set on it and its
// controls before then must reach those windows.

#include "Probe.h"

#include "win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool HasStyle(HWND window, LONG_PTR style)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

int FontHeightOf(HWND window)
{
    LOGFONTW font{};
    const auto shown = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    return GetObjectW(shown, sizeof(font), &font) ? font.lfHeight : 0;
}

TEST(Win32LateWindowsTest, WhatIsSetBeforeTheWindowsExistReachesThem)
{
    fw::TForm form;
    fw::TEdit edit(form);
    fw::TButton button(form);
    fw::TLabel label(form);
    form.SetCaption("Late \xc3\xa9");
    form.SetClientSize(200, 100);
    form.SetBorderStyle(fw::TBorderStyle::ToolWindow);
    form.SetIcon("halvex-about");
    const std::string text = "attack \xc3\xa9";
    edit.SetBounds(8, 8, 120, 21);
    edit.SetTabOrder(0);
    edit.SetText(text);
    button.SetBounds(136, 8, 56, 25);
    button.SetCaption("Go");
    button.SetDefault(true);
    button.SetTabOrder(1);
    label.SetBounds(8, 40, 184, 23);
    label.SetCaption("Label");
    label.SetFont({.Name = "Tahoma", .Height = 19});

    ASSERT_EQ(fw::BackendAccess::Of(form).window, nullptr) << "the windows were made before they were needed";
    EXPECT_EQ(edit.Text(), text);

    const HWND window = fw::WindowOf(form);
    ASSERT_TRUE(window);
    const int dpi = static_cast<int>(fw::WindowDpi(window));
    EXPECT_EQ(probe::CaptionOf(form), "Late \xc3\xa9");
    EXPECT_EQ(probe::ClientSizeOf(form), (probe::Bounds{0, 0, 200, 100}));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    EXPECT_FALSE(IsWindowVisible(window));

    EXPECT_EQ(probe::TextOf(edit), text);
    EXPECT_EQ(edit.Text(), text);
    EXPECT_EQ(probe::BoundsOf(edit), (probe::Bounds{8, 8, 120, 21}));
    EXPECT_EQ(probe::BoundsOf(button), (probe::Bounds{136, 8, 56, 25}));
    EXPECT_EQ(probe::BoundsOf(label), (probe::Bounds{8, 40, 184, 23}));
    EXPECT_TRUE(HasStyle(fw::WindowOf(edit), WS_TABSTOP));
    EXPECT_TRUE(HasStyle(fw::WindowOf(button), WS_TABSTOP));
    EXPECT_FALSE(HasStyle(fw::WindowOf(label), WS_TABSTOP));
    EXPECT_EQ(probe::CaptionOf(button), "Go");
    EXPECT_EQ(LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0)), GetDlgCtrlID(fw::WindowOf(button)));
    EXPECT_EQ(probe::CaptionOf(label), "Label");
    EXPECT_EQ(FontHeightOf(fw::WindowOf(label)), -MulDiv(19, dpi, 96));
    EXPECT_EQ(FontHeightOf(fw::WindowOf(edit)), -MulDiv(11, dpi, 96));

    // A control added once the form has its windows gets its own at once, and
    // its place and font at the next showing.
    fw::TLabel late(form);
    late.SetCaption("Late");
    late.SetBounds(8, 72, 184, 16);
    EXPECT_EQ(probe::CaptionOf(late), "Late");
    form.Show();
    EXPECT_EQ(probe::BoundsOf(late), (probe::Bounds{8, 72, 184, 16}));
    EXPECT_EQ(FontHeightOf(fw::WindowOf(late)), -MulDiv(11, dpi, 96));
}

}  // namespace
