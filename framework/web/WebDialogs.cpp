/*
 * Shows a message box as a modal dialog element built afresh for each call, and returns only once
 * it is dismissed. The click on OK and the dialog's close event both come through the event queue
 * and set one flag, which RunUntil checks after each handler. Then the listeners and the dialog
 * are removed and the focus goes back.
 */
#include "WebBackend.h"

#include "../Application.h"
#include "../BoxText.h"
#include "../Dialogs.h"

namespace fw {

// A modal <dialog> captioned with the application title: the stop sign on the
// error box, the text, and OK, which has the focus, so Enter and Escape both
// dismiss it as on the desktop.
void ShowBox(BoxKind kind, const std::string& text)
{
    // Read before showModal, which moves the focus into the dialog.
    JsValue previous = Document()["activeElement"];
    JsValue dialog = MakeElement("dialog", kind == BoxKind::Error ? "halvex-box halvex-error-box" : "halvex-box");
    dialog.Call<void>("setAttribute", JsValue("aria-labelledby"), JsValue("halvex-box-caption"));
    dialog.Call<void>("setAttribute", JsValue("aria-describedby"), JsValue("halvex-box-text"));
    JsValue titleBar = MakeElement("div", "halvex-title-bar");
    JsValue caption = MakeElement("span", "halvex-caption");
    caption.Set("id", JsValue("halvex-box-caption"));
    caption.Set("textContent", JsValue(Application->Title()));
    titleBar.Call<void>("appendChild", caption);
    JsValue body = MakeElement("div", "halvex-box-body");
    if (kind == BoxKind::Error) {
        JsValue icon = MakeElement("div", "halvex-stop-icon");
        icon.Call<void>("setAttribute", JsValue("role"), JsValue("img"));
        icon.Call<void>("setAttribute", JsValue("aria-label"), JsValue("Error"));
        body.Call<void>("appendChild", icon);
    }
    JsValue message = MakeElement("p", "halvex-box-text");
    message.Set("id", JsValue("halvex-box-text"));
    message.Set("textContent", JsValue(BoxDisplayText(text)));
    body.Call<void>("appendChild", message);
    JsValue buttons = MakeElement("div", "halvex-box-buttons");
    JsValue ok = MakeElement("button", "halvex-button halvex-default");
    ok.Set("type", JsValue("button"));
    ok.Set("textContent", JsValue("OK"));
    buttons.Call<void>("appendChild", ok);
    for (const JsValue& part : {titleBar, body, buttons})
        dialog.Call<void>("appendChild", part);
    Document()["body"].Call<void>("appendChild", dialog);

    bool dismissed = false;
    const int onOk = Listen(ok, "click", Listening::Queue, [&dismissed](const JsValue&) { dismissed = true; });
    // Escape makes the browser close the dialog without a click on OK; this event is then what
    // ends the wait.
    const int onClose = Listen(dialog, "close", Listening::Queue, [&dismissed](const JsValue&) { dismissed = true; });
    // A click beside the box or on its text leaves OK the keyboard.
    const int onPress = Listen(dialog, "mousedown", Listening::KeepFocus, [](const JsValue&) {});
    dialog.Call<void>("showModal");
    // Only now can OK take the focus: an element in a closed dialog is not rendered.
    ok.Call<void>("focus");
    // Handlers of other queued events, timers included, run during this wait too.
    RunUntil([&dismissed] { return dismissed; });
    // The handlers refer to a local variable, so they must be gone before the function returns. A
    // second click on OK still in the queue then finds no handler and is dropped. Closing the
    // dialog below queues nothing either.
    Unlisten(onOk);
    Unlisten(onClose);
    Unlisten(onPress);
    dialog.Call<void>("close");
    dialog.Call<void>("remove");
    RestoreFocus(previous);
}

void ShowMessage(const std::string& text)
{
    ShowBox(BoxKind::Information, text);
}

}  // namespace fw
