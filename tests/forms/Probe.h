#pragma once

// Drives a form's real widgets the way a user does, and reads back what the user
// would see. One implementation per backend; the behaviour tests use only this.

#include "Controls.h"
#include "Forms.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace probe {

enum class BoxIcon { None, Stop, Other };

// One modal box as it stood on the screen.
struct SeenBox {
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::Other;
    std::vector<std::string> buttons;
    bool modal = false;
    bool centredOnScreen = false;
};

// A label's font as the platform holds it; the height in 96-DPI pixels.
struct ShownFont {
    std::string name;
    int height = 0;
    bool underline = false;
    bool operator==(const ShownFont&) const = default;
};

// One hand-over to the desktop shell: the operation is the default action
// ("none" to ShellExecuteA).
struct ShellCall {
    const fw::TForm* owner = nullptr;
    bool defaultOperation = false;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand = -1;
    bool operator==(const ShellCall&) const = default;
};

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

void ShowAndActivate(fw::TForm& form);
std::string CaptionOf(const fw::TForm& form);
Bounds ClientSizeOf(const fw::TForm& form);  // left and top are 0
bool IsVisible(const fw::TForm& form);
bool IsCentredOnScreen(const fw::TForm& form);
// Shown modally: the application's other windows take no input.
bool IsModal(const fw::TForm& form);
// What the close button of the title bar does.
void CloseByTitleBar(fw::TForm& form);

// Runs action; once form is shown modally, runs whileShown in its modal loop.
// whileShown must close the form. False when the form was never shown
// modally, or when whileShown left it open (the probe then closes it, so that
// a test fails instead of hanging).
bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown);

Bounds BoundsOf(const fw::TControl& control);  // 96-DPI pixels in the client area
std::string CaptionOf(const fw::TButton& button);
std::string CaptionOf(const fw::TLabel& label);
ShownFont FontOf(const fw::TLabel& label);

// Runs action and returns what reached the desktop shell meanwhile, which
// opens nothing then.
std::vector<ShellCall> ShellCallsDuring(const std::function<void()>& action);

// Whether the platform's edit control can hold a NUL character at all.
bool EditHoldsNul();
// The longest text that the platform's edit control handles in seconds.
std::size_t LongestPracticalText();
// Puts text into the edit as a paste does: the caret after it, nothing selected.
void EnterText(fw::TEdit& edit, const std::string& text);
// Types text key by key into the focused edit; ASCII only.
void TypeKeys(fw::TEdit& edit, const std::string& text);
std::string TextOf(const fw::TEdit& edit);
void Select(fw::TEdit& edit, int start, int length);
std::string SelectedText(const fw::TEdit& edit);

void Focus(fw::TControl& control);
bool HasFocus(const fw::TControl& control);

// With the mouse, through the window system, so that a modal window blocks
// it; a click also focuses a button.
void Click(fw::TControl& control);
void PressEnter();                    // in the focused control
void PressTab();
// Whether Tab from the main window's last control comes back to its first, as
// in a desktop window; in a page it goes on to what follows the window.
bool TabWrapsAround();
void PressEscape();                   // in the focused control

std::string ClipboardText();
void SetClipboardText(const std::string& text);

// Runs action; every modal box that opens meanwhile is read and then dismissed
// with its first button. Returns the boxes in the order they opened.
std::vector<SeenBox> WithBoxes(const std::function<void()>& action);

inline std::ostream& operator<<(std::ostream& os, const Bounds& b)
{
    return os << b.left << ',' << b.top << ' ' << b.width << 'x' << b.height;
}

inline std::ostream& operator<<(std::ostream& os, const ShownFont& f)
{
    return os << '"' << f.name << "\" " << f.height << (f.underline ? " underlined" : "");
}

inline std::ostream& operator<<(std::ostream& os, const ShellCall& c)
{
    return os << "owner " << c.owner << (c.defaultOperation ? ", default operation" : ", another operation")
              << ", file \"" << c.file << "\", parameters \"" << c.parameters << "\", directory \"" << c.directory
              << "\", show command " << c.showCommand;
}

}  // namespace probe
