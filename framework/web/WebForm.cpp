#include "WebBackend.h"

#include "../Application.h"

#include <algorithm>
#include <utility>

namespace fw {
namespace {

int NextCaptionId()
{
    static int id = 0;
    return ++id;
}

bool IsMain(const TForm& form)
{
    return Application->MainForm() == &form;
}

// Screen readers read in DOM order, and Tab follows it: the controls stand
// in reading order, top to bottom and left to right, except that those with
// a tab order take the places such controls hold, in their tab order.
void ApplyTabOrder(TForm::Impl& form)
{
    std::vector<TControl*> reading = form.controls;
    std::stable_sort(reading.begin(), reading.end(), [](const TControl* a, const TControl* b) {
        const TControl::Impl& first = BackendAccess::Of(*a);
        const TControl::Impl& second = BackendAccess::Of(*b);
        return std::pair{first.top, first.left} < std::pair{second.top, second.left};
    });
    const std::vector<TControl*> ordered = InTabOrder(form.controls);
    std::size_t next = 0;
    for (TControl* control : reading) {
        TControl* placed = control->TabOrder() >= 0 ? ordered[next++] : control;
        form.client.Call<void>("appendChild", BackendAccess::Of(*placed).element);
    }
}

// The page's container for the window; the document's body where it has none.
JsValue WindowContainer()
{
    JsValue container = Document().Call<JsValue>("getElementById", JsValue("halvex-window"));
    return container.IsNull() ? Document()["body"] : container;
}

void MakeDialog(TForm& form)
{
    TForm::Impl& impl = BackendAccess::Of(form);
    impl.dialog = MakeElement("dialog", "halvex-dialog");
    // The dialog is the window for assistive technology: the panel in it
    // needs no name of its own.
    impl.dialog.Call<void>("setAttribute", JsValue("aria-labelledby"), impl.caption["id"]);
    impl.frame.Call<void>("removeAttribute", JsValue("aria-labelledby"));
    impl.dialog.Call<void>("appendChild", impl.frame);
    Document()["body"].Call<void>("appendChild", impl.dialog);
    // Escape goes to the cancel button, through the form's key listener; the
    // dialog's own cancelling is refused. A second Escape closes a dialog
    // all the same: that ends the showing as closing does. A close event
    // from an earlier showing finds the dialog open again.
    Listen(impl.dialog, "cancel", Listening::Prevent, [](const JsValue&) {});
    // A modal window keeps the keyboard when a click lands beside it or on
    // its text, as on the desktop.
    Listen(impl.dialog, "mousedown", Listening::KeepFocus, [](const JsValue&) {});
    Listen(impl.dialog, "close", Listening::Queue, [&form, &impl](const JsValue&) {
        if (impl.modal && !impl.dialog["open"].As<bool>())
            form.Close();
    });
}

JsValue FirstInTabOrder(const TForm::Impl& form)
{
    const std::vector<TControl*> ordered = InTabOrder(form.controls);
    return ordered.empty() ? JsValue::Null() : BackendAccess::Of(*ordered.front()).element;
}

}  // namespace

TForm::TForm() : impl_(std::make_unique<Impl>())
{
    const std::string captionId = "halvex-caption-" + std::to_string(NextCaptionId());
    impl_->frame = MakeElement("section", "halvex-form");
    impl_->frame.Call<void>("setAttribute", JsValue("aria-labelledby"), JsValue(captionId));
    JsValue titleBar = MakeElement("div", "halvex-title-bar");
    impl_->caption = MakeElement("span", "halvex-caption");
    impl_->caption.Set("id", JsValue(captionId));
    titleBar.Call<void>("appendChild", impl_->caption);
    impl_->client = MakeElement("div", "halvex-client");
    impl_->frame.Call<void>("appendChild", titleBar);
    impl_->frame.Call<void>("appendChild", impl_->client);
    Listen(impl_->frame, "keydown", Listening::FormKeys, [this](const JsValue& event) {
        const bool enter = event["key"].As<std::string>() == "Enter";
        TControl* button = enter ? impl_->defaultButton : impl_->cancelButton;
        if (button)
            BackendAccess::Of(*button).element.Call<void>("click");
    });
}

TForm::~TForm()
{
    impl_->frame.Call<void>("remove");
    if (!impl_->dialog.IsNull())
        impl_->dialog.Call<void>("remove");
}

void TForm::SetCaption(const std::string& caption)
{
    impl_->caption.Set("textContent", JsValue(caption));
}

void TForm::SetClientSize(int width, int height)
{
    JsValue style = impl_->client["style"];
    style.Set("width", JsValue(std::to_string(width) + "px"));
    style.Set("height", JsValue(std::to_string(height) + "px"));
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    JsValue classes = impl_->frame["classList"];
    classes.Call<void>("toggle", JsValue("halvex-tool-window"), JsValue(style == TBorderStyle::ToolWindow));
    if (style == TBorderStyle::ToolWindow && impl_->closeButton.IsNull()) {
        // The tool window's one title bar button.
        impl_->closeButton = MakeElement("button", "halvex-close");
        impl_->closeButton.Set("type", JsValue("button"));
        // For the mouse: the keyboard has Escape, and screen readers the
        // form's own cancel button.
        impl_->closeButton.Call<void>("setAttribute", JsValue("aria-hidden"), JsValue("true"));
        impl_->closeButton.Set("tabIndex", JsValue(-1));
        impl_->frame["firstChild"].Call<void>("appendChild", impl_->closeButton);
        Listen(impl_->closeButton, "click", Listening::Queue, [this](const JsValue&) { Close(); });
    }
}

// A panel in a page has no frame buttons to offer beyond closing a tool window.
void TForm::SetBorderIcons(TBorderIcons) {}

// Panels stand where the page puts them; dialogs are centred by the browser.
void TForm::SetPosition(TPosition) {}

void TForm::SetColor(TColor color)
{
    impl_->client["style"].Call<void>("setProperty", JsValue("--halvex-form-color"), JsValue(CssColor(color)));
}

void TForm::SetFont(const TFont& font)
{
    ApplyFont(impl_->client, font);
}

// The page carries the program's icon; the panel's title bar shows none.
void TForm::SetIcon(std::string_view) {}

void TForm::Show()
{
    if (!impl_->laidOut) {
        impl_->laidOut = true;
        ApplyTabOrder(*impl_);
        for (TControl* control : impl_->controls) {
            if (const auto& prepare = BackendAccess::Of(*control).firstShowing)
                prepare();
        }
    }
    bool opened = false;
    if (IsMain(*this)) {
        WindowContainer().Call<void>("appendChild", impl_->frame);
    } else {
        if (impl_->dialog.IsNull())
            MakeDialog(*this);
        if (!impl_->dialog["open"].As<bool>()) {
            impl_->dialog.Call<void>(impl_->modal ? "showModal" : "show");
            opened = true;
        }
    }
    // Like a dialog, the form starts with its first control in tab order; a
    // dialog's own focusing may have chosen another.
    JsValue first = FirstInTabOrder(*impl_);
    if (!first.IsNull() && (opened || !impl_->frame.Call<bool>("contains", Document()["activeElement"])))
        first.Call<void>("focus");
}

TModalResult TForm::ShowModal()
{
    JsValue previous = Document()["activeElement"];
    impl_->modalResult = TModalResult::None;
    impl_->modal = true;
    Show();
    RunUntil([this] { return !impl_->modal; });
    if (impl_->dialog["open"].As<bool>())
        impl_->dialog.Call<void>("close");
    RestoreFocus(previous);
    return impl_->modalResult;
}

void TForm::Close()
{
    if (IsMain(*this)) {
        impl_->quit = true;
        impl_->frame.Call<void>("remove");
        return;
    }
    if (impl_->modal) {
        if (impl_->modalResult == TModalResult::None)
            impl_->modalResult = TModalResult::Cancel;
        impl_->modal = false;
    }
    if (!impl_->dialog.IsNull() && impl_->dialog["open"].As<bool>())
        impl_->dialog.Call<void>("close");
}

JsValue ElementOf(const TForm& form)
{
    return BackendAccess::Of(form).frame;
}

}  // namespace fw
