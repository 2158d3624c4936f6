#pragma once

#include "Events.h"
#include "Graphics.h"

#include <memory>
#include <string>
#include <string_view>

namespace fw {

class TButton;
class TControl;

enum class TBorderStyle {
    Sizeable,
    Single,      // fixed size, normal caption
    ToolWindow,  // fixed size, small caption, close button only
};

struct TBorderIcons {
    bool SystemMenu = true;
    bool Minimize = true;
    bool Maximize = true;
};

enum class TPosition {
    Designed,
    ScreenCenter,
};

enum class TModalResult {
    None,
    Cancel,  // what closing the form gives
};

// A top-level window. Sizes and positions are in 96-DPI pixels; the backend
// scales them to the display.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    void SetCaption(const std::string& caption);
    void SetClientSize(int width, int height);
    void SetBorderStyle(TBorderStyle style);
    void SetBorderIcons(TBorderIcons icons);
    void SetPosition(TPosition position);
    void SetColor(TColor color);
    void SetFont(const TFont& font);
    // name: one of the icons the executable carries, such as "halvex-window".
    void SetIcon(std::string_view name);

    void Show();
    // Shows the form modally over the application's other windows and returns
    // once it is closed, with the result that closing set.
    TModalResult ShowModal();
    // The main form's closing ends the program; any other form is hidden.
    void Close();

    // Runs once, right after the form is created, before it is first shown.
    TNotifyEvent OnCreate;

    struct Impl;

private:
    friend class TApplication;
    friend struct BackendAccess;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
