#pragma once

#include "Events.h"
#include "Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class TForm;

// A child control of a form. Bounds are in 96-DPI pixels within the form's
// client area.
class TControl : public TObject {
public:
    ~TControl() override;

    void SetBounds(int left, int top, int width, int height);
    void SetTabOrder(int order);
    // -1 until SetTabOrder: such a control is left out when Tab moves the focus.
    int TabOrder() const { return tabOrder_; }

    struct Impl;

protected:
    explicit TControl(std::unique_ptr<Impl> impl);

private:
    friend struct BackendAccess;
    std::unique_ptr<Impl> impl_;
    int tabOrder_ = -1;
};

// The controls that have a tab order, in that order.
std::vector<TControl*> InTabOrder(const std::vector<TControl*>& controls);

// A single-line edit box.
class TEdit : public TControl {
public:
    explicit TEdit(TForm& owner);

    std::string Text() const;
    void SetText(const std::string& text);
    // What assistive technology announces the box as, for a box that has no
    // label of its own.
    void SetAccessibleName(const std::string& name);
    void SetFocus();
    void SelectAll();
    // The control's own copy command: copies the selection as plain text.
    void CopyToClipboard();
};

class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    void SetCaption(const std::string& caption);
    // The default button is clicked by Enter anywhere in its form, unless
    // another button has the focus.
    void SetDefault(bool isDefault);
    // The cancel button is clicked by Escape anywhere in its form, as a
    // dialog's Cancel or Close is.
    void SetCancel(bool isCancel);

    TNotifyEvent OnClick;
};

// A line of text; with an OnClick handler it serves as a link.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);

    void SetCaption(const std::string& caption);
    void SetFont(const TFont& font);
    // A transparent label shows its form's background through it.
    void SetTransparent(bool transparent);

    TNotifyEvent OnClick;
};

}  // namespace fw
