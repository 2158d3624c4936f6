// The main window's edit box has no visible label: screen readers name it
// after the static text just before it in z-order, a hidden one.

#include "MainForm.h"
#include "win32/Win32Backend.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Name = "Order identifier or string";

bool OnWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

TEST(Win32AccessibleNameTest, AHiddenLabelJustBeforeTheEditBoxCarriesItsName)
{
    const HWND edit = fw::WindowOf(Form1->EditBox);
    const HWND label = GetWindow(edit, GW_HWNDPREV);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(fw::WindowText(label), Name);
    EXPECT_FALSE(IsWindowVisible(label));
    EXPECT_EQ(GetWindowLongPtrW(label, GWL_STYLE) & WS_TABSTOP, 0);
}

TEST(Win32AccessibleNameTest, AccessibilityReadsTheEditBoxByThatName)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IAccessible* accessible = nullptr;
    const HRESULT made = AccessibleObjectFromWindow(fw::WindowOf(Form1->EditBox), static_cast<DWORD>(OBJID_CLIENT),
                                                    IID_IAccessible, reinterpret_cast<void**>(&accessible));
    if (made == E_NOINTERFACE && OnWine()) {
        CoUninitialize();
        GTEST_SKIP() << "Wine's oleacc offers no accessible object for an edit control";
    }
    ASSERT_EQ(made, S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT read = accessible->get_accName(self, &name);
    const std::string shown = name ? fw::Narrow(name, SysStringLen(name)) : std::string();
    SysFreeString(name);
    accessible->Release();
    CoUninitialize();
    EXPECT_EQ(read, S_OK);
    EXPECT_EQ(shown, Name);
}

}  // namespace
