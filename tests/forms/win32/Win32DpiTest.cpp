// The Win32 backend lays the 96-DPI design out at the window's DPI.

#include "MainForm.h"
#include "win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Win32DpiTest, ScalesTheDesignToTheWindowsDpi)
{
    const char* expected = std::getenv("HALVEX_EXPECTED_DPI");
    const UINT dpi = GetDpiForWindow(fw::WindowOf(*Form1));
    EXPECT_EQ(dpi, expected ? static_cast<UINT>(std::atoi(expected)) : 96u);

    RECT client;
    GetClientRect(fw::WindowOf(*Form1), &client);
    EXPECT_EQ(client.right, MulDiv(271, static_cast<int>(dpi), 96));
    EXPECT_EQ(client.bottom, MulDiv(69, static_cast<int>(dpi), 96));

    LOGFONTW font{};
    const auto shown = reinterpret_cast<HFONT>(SendMessageW(fw::WindowOf(Form1->EditBox), WM_GETFONT, 0, 0));
    ASSERT_TRUE(GetObjectW(shown, sizeof(font), &font));
    EXPECT_EQ(font.lfHeight, -MulDiv(11, static_cast<int>(dpi), 96));
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
}

}  // namespace
