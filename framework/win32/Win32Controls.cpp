/*
 * Puts edits, buttons and labels on a form as Win32 child windows, which may be made long after
 * the controls themselves. Until then the setters keep their values in the Impl; afterwards the
 * window holds the text, and changes go to it directly. Places and fonts also wait while the
 * form's layoutPending is set. Calls that need a real window get it through WindowOf, which has
 * the form make all its windows. Buttons and labels store a command that dispatches OnClick.
 */
#include "Win32Backend.h"

#include "../Application.h"

#include <algorithm>

namespace fw {
namespace {

std::unique_ptr<TControl::Impl> MakeControl(TForm& owner, ControlKind kind)
{
    auto impl = std::make_unique<TControl::Impl>(owner, kind);
    // Numbers run from 100 within each form: the first control gets 100, the next 101. None is 0,
    // which stands for no default or cancel button.
    impl->id = BackendAccess::Of(owner).nextControlId++;
    return impl;
}

void CreateNameLabel(TControl::Impl& control, HWND parent)
{
    // Made without WS_VISIBLE and with no size, so it never shows.
    control.nameLabel = CreateWindowExW(0, L"STATIC", Widen(control.accessibleName).c_str(),
                                        WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent, nullptr, Instance(),
                                        nullptr);
    // SetWindowPos puts a window behind the one it is given. Naming the edit's predecessor
    // therefore lands the label right before the edit; an edit that is already first has none, and
    // the label goes to the top.
    const HWND before = GetWindow(control.window, GW_HWNDPREV);
    SetWindowPos(control.nameLabel, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SetControlText(TControl::Impl& control, const std::string& text)
{
    // The text lives in one place at a time: in the Impl before the window exists, in the window
    // after.
    if (control.window)
        SetWindowTextW(control.window, Widen(text).c_str());
    else
        control.text = text;
}

}  // namespace

void CreateControlWindow(TControl& control, HWND parent)
{
    TControl::Impl& impl = BackendAccess::Of(control);
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | (control.TabOrder() >= 0 ? WS_TABSTOP : 0);
    DWORD exStyle = 0;
    switch (impl.kind) {
    case ControlKind::Edit:
        windowClass = L"EDIT";
        style |= ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::Label:
        // SS_NOTIFY reports clicks; SS_NOPREFIX shows "&" as it is.
        style |= SS_LEFT | SS_NOTIFY | SS_NOPREFIX;
        break;
    }
    // The size stays 0 until the form is laid out. For a child window the menu argument carries
    // the control's id.
    impl.window = CreateWindowExW(exStyle, windowClass, Widen(impl.text).c_str(), style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(impl.id)), Instance(), nullptr);
    // The edit's default limit would cut long pastes; the box takes any length.
    if (impl.kind == ControlKind::Edit)
        SendMessageW(impl.window, EM_SETLIMITTEXT, 0, 0);
    // Comes after the edit's window, whose place in the z-order it needs.
    if (!impl.accessibleName.empty())
        CreateNameLabel(impl, parent);
    // From here on the window's text is the one that counts.
    impl.text = std::string();
}

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    TForm::Impl& form = BackendAccess::Of(impl_->owner);
    form.controls.push_back(this);
    // This runs before the derived constructor's body, which is enough because the kind and id are
    // already in the Impl. Captions and text set later go to the window.
    if (form.window) {
        CreateControlWindow(*this, form.window);
        form.layoutPending = true;  // placed and given its font at the next showing
    }
}

TControl::~TControl()
{
    // The owner is used here, so the control must be destroyed before its form.
    auto& controls = BackendAccess::Of(impl_->owner).controls;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    if (impl_->window)
        DestroyWindow(impl_->window);
    if (impl_->nameLabel)
        DestroyWindow(impl_->nameLabel);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Kept unscaled even when the window exists, so that a layout at any DPI can start from it.
    // Left 10, top 20, width 75 and height 25 are stored as 10, 20, 85, 45.
    impl_->bounds = RECT{left, top, left + width, top + height};
    const TForm::Impl& form = BackendAccess::Of(impl_->owner);
    if (!impl_->window || form.layoutPending)
        return;  // placed when the form is laid out
    const UINT dpi = form.dpi;
    SetWindowPos(impl_->window, nullptr, Scale(left, dpi), Scale(top, dpi), Scale(width, dpi), Scale(height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    if (!impl_->window)
        return;  // a tab stop from the start when the window is made
    // Only the tab stop bit changes. The window keeps its place in the z-order, which the dialog
    // manager follows when Tab is pressed.
    const LONG_PTR style = GetWindowLongPtrW(impl_->window, GWL_STYLE);
    SetWindowLongPtrW(impl_->window, GWL_STYLE, order >= 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

HWND WindowOf(const TControl& control)
{
    const TControl::Impl& impl = BackendAccess::Of(control);
    // The reference stays good across this call, which fills in impl.window along with those of
    // the form's other controls.
    if (!impl.window)
        WindowOf(impl.owner);  // the form makes its controls' windows with its own
    return impl.window;
}

TEdit::TEdit(TForm& owner) : TControl(MakeControl(owner, ControlKind::Edit)) {}

std::string TEdit::Text() const
{
    const TControl::Impl& impl = BackendAccess::Of(*this);
    return impl.window ? WindowText(impl.window) : impl.text;
}

void TEdit::SetText(const std::string& text)
{
    SetControlText(BackendAccess::Of(*this), text);
}

void TEdit::SetAccessibleName(const std::string& name)
{
    TControl::Impl& impl = BackendAccess::Of(*this);
    impl.accessibleName = name;
    // An existing label is renamed, and an edit whose window was made without a name gets its
    // label now. With no window yet, the stored name waits for CreateControlWindow.
    if (impl.nameLabel)
        SetWindowTextW(impl.nameLabel, Widen(name).c_str());
    else if (impl.window)
        CreateNameLabel(impl, GetParent(impl.window));
}

// The leading colons in the body pick the Win32 function, which this method's own name would
// otherwise hide. The form's windows are made first if need be.
void TEdit::SetFocus()
{
    ::SetFocus(WindowOf(*this));
}

void TEdit::SelectAll()
{
    // A range from 0 to -1 selects the whole text.
    SendMessageW(WindowOf(*this), EM_SETSEL, 0, -1);
}

void TEdit::CopyToClipboard()
{
    SendMessageW(WindowOf(*this), WM_COPY, 0, 0);
}

TButton::TButton(TForm& owner) : TControl(MakeControl(owner, ControlKind::Button))
{
    BackendAccess::Of(*this).command = [this] { Application->Dispatch(OnClick, this); };
}

void TButton::SetCaption(const std::string& caption)
{
    SetControlText(BackendAccess::Of(*this), caption);
}

// Passing false matters only while this button is the default: once 101 has replaced 100, clearing
// 100 changes nothing. DM_GETDEFID returns a flag in the high word, so only the low word is
// compared with the id.
void TButton::SetDefault(bool isDefault)
{
    const TControl::Impl& impl = BackendAccess::Of(*this);
    TForm::Impl& form = BackendAccess::Of(impl.owner);
    if (!form.window) {
        if (isDefault)
            form.defaultId = impl.id;
        else if (form.defaultId == impl.id)
            form.defaultId = 0;
        return;
    }
    // The dialog manager keeps the default button and its look.
    if (isDefault)
        SendMessageW(form.window, DM_SETDEFID, static_cast<WPARAM>(impl.id), 0);
    else if (LOWORD(SendMessageW(form.window, DM_GETDEFID, 0, 0)) == impl.id)
        SendMessageW(form.window, DM_SETDEFID, 0, 0);
}

void TButton::SetCancel(bool isCancel)
{
    const TControl::Impl& impl = BackendAccess::Of(*this);
    // No window keeps a copy of this id, so the same steps serve before and after the form's
    // window is made.
    int& cancelId = BackendAccess::Of(impl.owner).cancelId;
    if (isCancel)
        cancelId = impl.id;
    else if (cancelId == impl.id)
        cancelId = 0;
}

TLabel::TLabel(TForm& owner) : TControl(MakeControl(owner, ControlKind::Label))
{
    // OnClick is looked up at the click, so it can be assigned after construction.
    BackendAccess::Of(*this).command = [this] { Application->Dispatch(OnClick, this); };
}

void TLabel::SetCaption(const std::string& caption)
{
    SetControlText(BackendAccess::Of(*this), caption);
}

void TLabel::SetFont(const TFont& font)
{
    TControl::Impl& impl = BackendAccess::Of(*this);
    // Takes the place of the form's font for this label, and is kept unscaled for later layouts.
    impl.font = font;
    const TForm::Impl& form = BackendAccess::Of(impl.owner);
    if (!impl.window || form.layoutPending)
        return;  // made when the form is laid out
    impl.scaledFont.Reset(CreateScaledFont(font, form.dpi));
    SendMessageW(impl.window, WM_SETFONT, reinterpret_cast<WPARAM>(impl.scaledFont.Get()), TRUE);
}

void TLabel::SetTransparent(bool transparent)
{
    TControl::Impl& impl = BackendAccess::Of(*this);
    impl.transparent = transparent;
    // The window is not told of the flag; erasing and repainting it lets the change show.
    if (impl.window)
        InvalidateRect(impl.window, nullptr, TRUE);
}

}  // namespace fw
