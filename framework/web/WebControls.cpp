/*
 * Puts edits, buttons and labels on the page as DOM elements inside their form's client element.
 * The base constructor enters the control in the form's list and appends its element; the derived
 * constructors then set properties and listeners on it. Text and captions live in the element
 * alone, so reading an edit's text asks the DOM. Clicks go through Listen into the event queue,
 * and OnClick is dispatched when the C++ loop takes them from there.
 */
#include "WebBackend.h"

#include "../Application.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <algorithm>

// Resolves once the clipboard took the text or refused it.
EM_ASYNC_JS(void, halvex_write_clipboard, (int textHandle), {
    var text = JsValues.toValue(textHandle);
    try {
        // The C++ caller stays suspended until this settles. A refusal rejects the promise, and
        // catching it here is what lets the caller resume.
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

JsValue Element(const TControl& control)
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
    // The list keeps creation order, which the stable sort at the form's first showing falls back
    // on for controls at the same place.
    form.controls.push_back(this);
    form.client.Call<void>("appendChild", impl_->element);
}

TControl::~TControl()
{
    // This reaches into the owner, so a control must be destroyed while its form still exists.
    auto& controls = BackendAccess::Of(impl_->owner).controls;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    impl_->element.Call<void>("remove");
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Left and top are kept because the first showing sorts the controls by them into reading
    // order. Moving a control after that changes its place on the screen but not in the DOM.
    impl_->left = left;
    impl_->top = top;
    JsValue style = impl_->element["style"];
    style.Set("left", JsValue(Px(left)));
    style.Set("top", JsValue(Px(top)));
    style.Set("width", JsValue(Px(width)));
    style.Set("height", JsValue(Px(height)));
}

void TControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    // The number itself never reaches the browser: orders 0 and 7 both give tabIndex 0, and -1
    // gives -1. Which control comes first follows from the DOM order set at the form's first
    // showing.
    impl_->element.Set("tabIndex", JsValue(order >= 0 ? 0 : -1));
}

JsValue ElementOf(const TControl& control)
{
    return Element(control);
}

TEdit::TEdit(TForm& owner) : TControl(MakeControl(owner, "input", "halvex-edit"))
{
    JsValue edit = Element(*this);
    edit.Set("type", JsValue("text"));
    edit.Set("spellcheck", JsValue(false));
    edit.Set("autocomplete", JsValue("off"));
    // Out of the Tab sequence until SetTabOrder is given 0 or more.
    edit.Set("tabIndex", JsValue(-1));
}

std::string TEdit::Text() const
{
    return Element(*this)["value"].As<std::string>();
}

void TEdit::SetText(const std::string& text)
{
    Element(*this).Set("value", JsValue(text));
}

void TEdit::SetAccessibleName(const std::string& name)
{
    Element(*this).Call<void>("setAttribute", JsValue("aria-label"), JsValue(name));
}

void TEdit::SetFocus()
{
    Element(*this).Call<void>("focus");
}

void TEdit::SelectAll()
{
    Element(*this).Call<void>("select");
}

void TEdit::CopyToClipboard()
{
    JsValue edit = Element(*this);
    // The selection counts UTF-16 units, so the cut is made on the DOM string and not on the UTF-8
    // text. In "né1" a selection from 2 to 3 is "1", while byte 2 of the UTF-8 form still belongs
    // to "é".
    JsValue selected = edit["value"].Call<JsValue>("substring", edit["selectionStart"], edit["selectionEnd"]);
    // With nothing selected, the clipboard keeps what it has.
    if (selected["length"].As<int>() > 0)
        halvex_write_clipboard(selected.AsHandle());
}

TButton::TButton(TForm& owner) : TControl(MakeControl(owner, "button", "halvex-button"))
{
    JsValue button = Element(*this);
    button.Set("type", JsValue("button"));
    button.Set("tabIndex", JsValue(-1));
    // OnClick is read when the click is taken from the queue, so it may be assigned or changed
    // after construction.
    Listen(button, "click", Listening::Queue, [this](const JsValue&) { Application->Dispatch(OnClick, this); });
}

void TButton::SetCaption(const std::string& caption)
{
    // As textContent, a caption with "<" or "&" shows as written and is not parsed as markup.
    Element(*this).Set("textContent", JsValue(caption));
}

void TButton::SetDefault(bool isDefault)
{
    // The form holds one default button. Passing false clears it only if this button holds the
    // place, so a button that took over since keeps it.
    TForm::Impl& form = BackendAccess::Of(BackendAccess::Of(*this).owner);
    Element(*this)["classList"].Call<void>("toggle", JsValue("halvex-default"), JsValue(isDefault));
    if (isDefault)
        form.defaultButton = this;
    else if (form.defaultButton == this)
        form.defaultButton = nullptr;
}

void TButton::SetCancel(bool isCancel)
{
    // The flag on the frame is worked out from the pointer after either branch: passing false for
    // a button that is not the cancel button leaves it as it was.
    TForm::Impl& form = BackendAccess::Of(BackendAccess::Of(*this).owner);
    if (isCancel)
        form.cancelButton = this;
    else if (form.cancelButton == this)
        form.cancelButton = nullptr;
    // The form's key listener reads it when Escape comes.
    form.frame.Set("halvexCancel", JsValue(form.cancelButton != nullptr));
}

TLabel::TLabel(TForm& owner) : TControl(MakeControl(owner, "span", "halvex-label"))
{
    JsValue label = Element(*this);
    Listen(label, "click", Listening::Queue, [this](const JsValue&) { Application->Dispatch(OnClick, this); });
    Listen(label, "keydown", Listening::LinkKeys, [this](const JsValue&) { Application->Dispatch(OnClick, this); });
    // A label with a click handler is a link, for the keyboard and for
    // assistive technology alike.
    BackendAccess::Of(*this).firstShowing = [this] {
        // Decided once, at the form's first showing, because OnClick cannot be set yet while the
        // constructor runs. A label given its handler later still answers clicks but gets no link
        // role and no tab stop.
        if (!OnClick)
            return;
        JsValue link = Element(*this);
        link.Call<void>("setAttribute", JsValue("role"), JsValue("link"));
        // A span takes no keyboard focus by itself; without this the keydown listener would have
        // nothing to hear.
        link.Set("tabIndex", JsValue(0));
        link["classList"].Call<void>("add", JsValue("halvex-link"));
    };
}

void TLabel::SetCaption(const std::string& caption)
{
    Element(*this).Set("textContent", JsValue(caption));
}

void TLabel::SetFont(const TFont& font)
{
    ApplyFont(Element(*this), font);
}

void TLabel::SetTransparent(bool transparent)
{
    Element(*this)["classList"].Call<void>("toggle", JsValue("halvex-transparent"), JsValue(transparent));
}

}  // namespace fw
