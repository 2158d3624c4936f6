#pragma once

// What the Win32 backend's files share, and what Windows-side tests may reach.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "../Controls.h"
#include "../Forms.h"
#include "../Graphics.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// Deletes a GDI font when replaced or destroyed.
class FontHandle {
public:
    FontHandle() = default;
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    ~FontHandle() { Reset(nullptr); }

    HFONT Get() const { return font_; }
    void Reset(HFONT font)
    {
        if (font_)
            DeleteObject(font_);
        font_ = font;
    }

private:
    HFONT font_ = nullptr;
};

// A form and its controls get their windows when first needed: when the form
// is first shown, or when a call needs a real window. Until then what is set
// on them is kept here and goes to the windows when they are made, so that a
// form built at start and never shown costs no windows at all.
struct TForm::Impl {
    explicit Impl(TForm& form) : self(form) {}

    TForm& self;
    HWND window = nullptr;
    std::vector<TControl*> controls;  // in creation order
    std::string caption;  // until the window is made
    TPosition position = TPosition::Designed;
    TBorderStyle borderStyle = TBorderStyle::Sizeable;
    TBorderIcons borderIcons;
    int clientWidth = 0;  // 96-DPI pixels
    int clientHeight = 0;
    TColor color = TColor::BtnFace;
    TFont font{.Name = "Tahoma", .Height = 11};
    FontHandle scaledFont;
    std::wstring icon;  // resource name; none: the class's
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    bool layoutPending = true;  // frame, fonts, positions and icon wait for the next showing
    int nextControlId = 100;
    int defaultId = 0;  // until the window is made; then the dialog manager keeps it
    int cancelId = 0;  // the button that Escape clicks; 0 for none
    bool inModalLoop = false;
    TModalResult modalResult = TModalResult::None;
};

enum class ControlKind {
    Edit,
    Button,
    Label,
};

struct TControl::Impl {
    Impl(TForm& form, ControlKind controlKind) : owner(form), kind(controlKind) {}

    TForm& owner;
    ControlKind kind;
    HWND window = nullptr;
    int id = 0;
    RECT bounds{};  // 96-DPI pixels in the owner's client area
    std::string text;  // until the window is made
    std::string accessibleName;  // an edit's, until the window is made
    // Screen readers name an unlabelled edit after the static text just
    // before it in z-order: a hidden one carries the name.
    HWND nameLabel = nullptr;
    std::optional<TFont> font;  // none: the owner's font
    FontHandle scaledFont;
    bool transparent = false;
    std::function<void()> command;  // a click, as WM_COMMAND reports it
};

struct BackendAccess {
    static TForm::Impl& Of(const TForm& form) { return *form.impl_; }
    static TControl::Impl& Of(const TControl& control) { return *control.impl_; }
};

// Text is UTF-8 inside the program and UTF-16 at the Win32 boundary.
std::wstring Widen(const std::string& text);
std::string Narrow(const wchar_t* text, std::size_t length);
std::string WindowText(HWND window);

COLORREF ColorRef(TColor color);
HBRUSH BrushOf(TColor color);  // shared: never deleted
HFONT CreateScaledFont(const TFont& font, UINT dpi);
int Scale(int pixels, UINT dpi);

// DPI, frames and metrics through the newest functions the system has, down
// to Windows 7's one system DPI.
UINT WindowDpi(HWND window);
void AdjustFrame(RECT& frame, DWORD style, DWORD exStyle, UINT dpi);
int SystemMetric(int index, UINT dpi);

// Sizes the frame, places the controls, and sets their fonts and the icon for
// the form's DPI.
void LayOut(TForm::Impl& form);

// Makes the control's window in parent with what was set on it; its place
// and font come with the form's layout.
void CreateControlWindow(TControl& control, HWND parent);

// The form behind one of the program's top-level windows, or nullptr.
TForm* FormOfWindow(HWND window);

// Hands a message from the queue to its window; keys for a form go through
// the dialog manager first (Tab, Enter, the default button).
void Deliver(MSG& message);

// A modal box over the active form, which gets the activation back after it.
void ShowBox(const std::string& text, UINT icon);

// ShellExecuteA as the shell call makes it, looked up on first use. A test
// may put a stand-in here, which then sees exactly what the shell would get.
using ShellExecuteAFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
ShellExecuteAFunction& ShellExecuteSlot();

// The window, made first, with the form's other windows, if it has none yet.
HWND WindowOf(const TForm& form);
HWND WindowOf(const TControl& control);

HINSTANCE Instance();

}  // namespace fw
