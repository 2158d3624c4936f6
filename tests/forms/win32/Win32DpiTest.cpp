// The Win32 backend lays the 96-DPI design out at the window's DPI.

#include "MainForm.h"
#include "win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Win32DpiTest, ScalesTheDesignToTheWindowsDpi)
{
    const char* expected = std::getenv("HALVEX_EXPECTED_DPI");
    const int dpi = expected ? std::atoi(expected) : 96;
    EXPECT_EQ(fw::WindowDpi(fw::WindowOf(*Form1)), static_cast<UINT>(dpi));

    RECT client;
    GetClientRect(fw::WindowOf(*Form1), &client);
    EXPECT_EQ(client.right, MulDiv(271, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(69, dpi, 96));

    LOGFONTW font{};
    const auto shown = reinterpret_cast<HFONT>(SendMessageW(fw::WindowOf(Form1->EditBox), WM_GETFONT, 0, 0));
    ASSERT_TRUE(GetObjectW(shown, sizeof(font), &font));
    EXPECT_EQ(font.lfHeight, -MulDiv(11, dpi, 96));
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
}

}  // namespace
