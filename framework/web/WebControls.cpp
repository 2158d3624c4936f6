#include "WebBackend.h"

#include "../Application.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <algorithm>

using emscripten::EM_VAL;

// Resolves once the clipboard took the text or refused it.
EM_ASYNC_JS(void, halvex_write_clipboard, (EM_VAL textHandle), {
    var text = Emval.toValue(textHandle);
    try {
        await navigator.clipboard.writeText(text);
    } catch (error) {
        console.warn("The clipboard refused the text: " + error.name);
    }
});

namespace fw {
namespace {

std::unique_ptr<TControl::Impl> MakeControl(TForm& owner, const char* tag, const char* className)
{
    return std::make_unique<TControl::Impl>(TControl::Impl{owner, MakeElement(tag, className), 0, 0, {}});
}

val Element(const TControl& control)
{
    return BackendAccess::Of(control).element;
}

std::string Px(int pixels)
{
    return std::to_string(pixels) + "px";
}

}  // namespace

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    TForm::Impl& form = BackendAccess::Of(impl_->owner);
    form.controls.push_back(this);
    form.client.call<void>("appendChild", impl_->element);
}

TControl::~TControl()
{
    auto& controls = BackendAccess::Of(impl_->owner).controls;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    impl_->element.call<void>("remove");
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->left = left;
    impl_->top = top;
    val style = impl_->element["style"];
    style.set("left", val(Px(left)));
    style.set("top", val(Px(top)));
    style.set("width", val(Px(width)));
    style.set("height", val(Px(height)));
}

void TControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    impl_->element.set("tabIndex", val(order >= 0 ? 0 : -1));
}

val ElementOf(const TControl& control)
{
    return Element(control);
}

TEdit::TEdit(TForm& owner) : TControl(MakeControl(owner, "input", "halvex-edit"))
{
    val edit = Element(*this);
    edit.set("type", val("text"));
    edit.set("spellcheck", val(false));
    edit.set("autocomplete", val("off"));
    edit.set("tabIndex", val(-1));
}

std::string TEdit::Text() const
{
    return FromDom(Element(*this)["value"]);
}

void TEdit::SetText(const std::string& text)
{
    Element(*this).set("value", ToDom(text));
}

void TEdit::SetAccessibleName(const std::string& name)
{
    Element(*this).call<void>("setAttribute", val("aria-label"), ToDom(name));
}

void TEdit::SetFocus()
{
    Element(*this).call<void>("focus");
}

void TEdit::SelectAll()
{
    Element(*this).call<void>("select");
}

void TEdit::CopyToClipboard()
{
    val edit = Element(*this);
    val selected = edit["value"].call<val>("substring", edit["selectionStart"], edit["selectionEnd"]);
    if (selected["length"].as<int>() > 0)
        halvex_write_clipboard(selected.as_handle());
}

TButton::TButton(TForm& owner) : TControl(MakeControl(owner, "button", "halvex-button"))
{
    val button = Element(*this);
    button.set("type", val("button"));
    button.set("tabIndex", val(-1));
    Listen(button, "click", Listening::Queue, [this](const val&) { Application->Dispatch(OnClick, this); });
}

void TButton::SetCaption(const std::string& caption)
{
    Element(*this).set("textContent", ToDom(caption));
}

void TButton::SetDefault(bool isDefault)
{
    TForm::Impl& form = BackendAccess::Of(BackendAccess::Of(*this).owner);
    Element(*this)["classList"].call<void>("toggle", val("halvex-default"), val(isDefault));
    if (isDefault)
        form.defaultButton = this;
    else if (form.defaultButton == this)
        form.defaultButton = nullptr;
}

void TButton::SetCancel(bool isCancel)
{
    TForm::Impl& form = BackendAccess::Of(BackendAccess::Of(*this).owner);
    if (isCancel)
        form.cancelButton = this;
    else if (form.cancelButton == this)
        form.cancelButton = nullptr;
    // The form's key listener reads it when Escape comes.
    form.frame.set("halvexCancel", val(form.cancelButton != nullptr));
}

TLabel::TLabel(TForm& owner) : TControl(MakeControl(owner, "span", "halvex-label"))
{
    val label = Element(*this);
    Listen(label, "click", Listening::Queue, [this](const val&) { Application->Dispatch(OnClick, this); });
    Listen(label, "keydown", Listening::LinkKeys, [this](const val&) { Application->Dispatch(OnClick, this); });
    // A label with a click handler is a link, for the keyboard and for
    // assistive technology alike.
    BackendAccess::Of(*this).firstShowing = [this] {
        if (!OnClick)
            return;
        val link = Element(*this);
        link.call<void>("setAttribute", val("role"), val("link"));
        link.set("tabIndex", val(0));
        link["classList"].call<void>("add", val("halvex-link"));
    };
}

void TLabel::SetCaption(const std::string& caption)
{
    Element(*this).set("textContent", ToDom(caption));
}

void TLabel::SetFont(const TFont& font)
{
    ApplyFont(Element(*this), font);
}

void TLabel::SetTransparent(bool transparent)
{
    Element(*this)["classList"].call<void>("toggle", val("halvex-transparent"), val(transparent));
}

}  // namespace fw
