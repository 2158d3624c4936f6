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
    JsValue previous = Document()["activeElement"];
    JsValue dialog = MakeElement("dialog", kind == BoxKind::Error ? "halvex-box halvex-error-box" : "halvex-box");
    dialog.call<void>("setAttribute", JsValue("aria-labelledby"), JsValue("halvex-box-caption"));
    dialog.call<void>("setAttribute", JsValue("aria-describedby"), JsValue("halvex-box-text"));
    JsValue titleBar = MakeElement("div", "halvex-title-bar");
    JsValue caption = MakeElement("span", "halvex-caption");
    caption.set("id", JsValue("halvex-box-caption"));
    caption.set("textContent", ToDom(Application->Title()));
    titleBar.call<void>("appendChild", caption);
    JsValue body = MakeElement("div", "halvex-box-body");
    if (kind == BoxKind::Error) {
        JsValue icon = MakeElement("div", "halvex-stop-icon");
        icon.call<void>("setAttribute", JsValue("role"), JsValue("img"));
        icon.call<void>("setAttribute", JsValue("aria-label"), JsValue("Error"));
        body.call<void>("appendChild", icon);
    }
    JsValue message = MakeElement("p", "halvex-box-text");
    message.set("id", JsValue("halvex-box-text"));
    message.set("textContent", ToDom(BoxDisplayText(text)));
    body.call<void>("appendChild", message);
    JsValue buttons = MakeElement("div", "halvex-box-buttons");
    JsValue ok = MakeElement("button", "halvex-button halvex-default");
    ok.set("type", JsValue("button"));
    ok.set("textContent", JsValue("OK"));
    buttons.call<void>("appendChild", ok);
    for (const JsValue& part : {titleBar, body, buttons})
        dialog.call<void>("appendChild", part);
    Document()["body"].call<void>("appendChild", dialog);

    bool dismissed = false;
    const int onOk = Listen(ok, "click", Listening::Queue, [&dismissed](const JsValue&) { dismissed = true; });
    const int onClose = Listen(dialog, "close", Listening::Queue, [&dismissed](const JsValue&) { dismissed = true; });
    // A click beside the box or on its text leaves OK the keyboard.
    const int onPress = Listen(dialog, "mousedown", Listening::KeepFocus, [](const JsValue&) {});
    dialog.call<void>("showModal");
    ok.call<void>("focus");
    RunUntil([&dismissed] { return dismissed; });
    Unlisten(onOk);
    Unlisten(onClose);
    Unlisten(onPress);
    dialog.call<void>("close");
    dialog.call<void>("remove");
    RestoreFocus(previous);
}

void ShowMessage(const std::string& text)
{
    ShowBox(BoxKind::Information, text);
}

}  // namespace fw
