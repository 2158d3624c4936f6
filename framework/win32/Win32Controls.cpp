#include "Win32Backend.h"

#include "../Application.h"

#include <algorithm>

namespace fw {
namespace {

std::unique_ptr<TControl::Impl> MakeControl(TForm& owner, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0)
{
    TForm::Impl& form = BackendAccess::Of(owner);
    auto impl = std::make_unique<TControl::Impl>(owner);
    impl->id = form.nextControlId++;
    impl->window = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, form.window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(impl->id)), Instance(), nullptr);
    SendMessageW(impl->window, WM_SETFONT, reinterpret_cast<WPARAM>(form.scaledFont.Get()), FALSE);
    return impl;
}

}  // namespace

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    BackendAccess::Of(impl_->owner).controls.push_back(this);
}

TControl::~TControl()
{
    auto& controls = BackendAccess::Of(impl_->owner).controls;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    DestroyWindow(impl_->window);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->bounds = RECT{left, top, left + width, top + height};
    const TForm::Impl& form = BackendAccess::Of(impl_->owner);
    if (form.layoutPending)
        return;  // placed when the form is laid out
    const UINT dpi = form.dpi;
    SetWindowPos(impl_->window, nullptr, Scale(left, dpi), Scale(top, dpi), Scale(width, dpi), Scale(height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    const LONG_PTR style = GetWindowLongPtrW(impl_->window, GWL_STYLE);
    SetWindowLongPtrW(impl_->window, GWL_STYLE, order >= 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

HWND WindowOf(const TControl& control)
{
    return BackendAccess::Of(control).window;
}

TEdit::TEdit(TForm& owner) : TControl(MakeControl(owner, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))
{
    // The edit's default limit would cut long pastes; the box takes any length.
    SendMessageW(WindowOf(*this), EM_SETLIMITTEXT, 0, 0);
}

std::string TEdit::Text() const
{
    return WindowText(WindowOf(*this));
}

void TEdit::SetText(const std::string& text)
{
    SetWindowTextW(WindowOf(*this), Widen(text).c_str());
}

void TEdit::SetFocus()
{
    ::SetFocus(WindowOf(*this));
}

void TEdit::SelectAll()
{
    SendMessageW(WindowOf(*this), EM_SETSEL, 0, -1);
}

void TEdit::CopyToClipboard()
{
    SendMessageW(WindowOf(*this), WM_COPY, 0, 0);
}

TButton::TButton(TForm& owner) : TControl(MakeControl(owner, L"BUTTON", BS_PUSHBUTTON))
{
    BackendAccess::Of(*this).command = [this] { Application->Dispatch(OnClick, this); };
}

void TButton::SetCaption(const std::string& caption)
{
    SetWindowTextW(WindowOf(*this), Widen(caption).c_str());
}

void TButton::SetDefault(bool isDefault)
{
    const TControl::Impl& impl = BackendAccess::Of(*this);
    const HWND form = WindowOf(impl.owner);
    // The dialog manager keeps the default button and its look.
    if (isDefault)
        SendMessageW(form, DM_SETDEFID, static_cast<WPARAM>(impl.id), 0);
    else if (LOWORD(SendMessageW(form, DM_GETDEFID, 0, 0)) == impl.id)
        SendMessageW(form, DM_SETDEFID, 0, 0);
}

void TButton::SetCancel(bool isCancel)
{
    const TControl::Impl& impl = BackendAccess::Of(*this);
    int& cancelId = BackendAccess::Of(impl.owner).cancelId;
    if (isCancel)
        cancelId = impl.id;
    else if (cancelId == impl.id)
        cancelId = 0;
}

// SS_NOTIFY reports clicks; SS_NOPREFIX shows "&" as it is.
TLabel::TLabel(TForm& owner) : TControl(MakeControl(owner, L"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX))
{
    BackendAccess::Of(*this).command = [this] { Application->Dispatch(OnClick, this); };
}

void TLabel::SetCaption(const std::string& caption)
{
    SetWindowTextW(WindowOf(*this), Widen(caption).c_str());
}

void TLabel::SetFont(const TFont& font)
{
    TControl::Impl& impl = BackendAccess::Of(*this);
    impl.font = font;
    const TForm::Impl& form = BackendAccess::Of(impl.owner);
    if (form.layoutPending)
        return;  // made when the form is laid out
    impl.scaledFont.Reset(CreateScaledFont(font, form.dpi));
    SendMessageW(impl.window, WM_SETFONT, reinterpret_cast<WPARAM>(impl.scaledFont.Get()), TRUE);
}

void TLabel::SetTransparent(bool transparent)
{
    BackendAccess::Of(*this).transparent = transparent;
    InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

}  // namespace fw
