#pragma once

// What the web backend's files share, and what browser-side tests may reach.

#include "../Controls.h"
#include "../Forms.h"
#include "../Graphics.h"

#include "JsValue.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

// A form is a fixed-size panel: a title bar over a client area that holds the
// controls. The main form's panel goes into the page's window container; any
// other form is shown in a <dialog> made at its first showing.
struct TForm::Impl {
    JsValue frame;
    JsValue caption;  // the title bar's text, the panel's name
    JsValue client;
    JsValue closeButton = JsValue::Null();  // the title bar's, on a tool window
    JsValue dialog = JsValue::Null();
    std::vector<TControl*> controls;  // in creation order
    TControl* defaultButton = nullptr;
    TControl* cancelButton = nullptr;
    bool laidOut = false;  // tab order and links applied at the first showing
    bool modal = false;
    bool quit = false;  // the main form was closed
    TModalResult modalResult = TModalResult::None;
};

struct TControl::Impl {
    TForm& owner;
    JsValue element;
    int left = 0;  // 96-DPI pixels in the client area
    int top = 0;
    std::function<void()> firstShowing;  // what waits for the handlers to be set
};

struct BackendAccess {
    static TForm::Impl& Of(const TForm& form) { return *form.impl_; }
    static TControl::Impl& Of(const TControl& control) { return *control.impl_; }
};

JsValue Document();
JsValue MakeElement(const char* tag, const char* className);
// The control that had the focus gets it back when a modal showing ends, as
// on the desktop.
void RestoreFocus(const JsValue& previous);

// Event listeners only queue their events; the loop that waits runs the
// handlers, so that C++ is never entered while a modal showing waits.
enum class Listening {
    Queue,         // every event
    Prevent,       // every event, its default action prevented
    FormKeys,      // Enter off buttons and links; Escape where the form has a cancel button
    LinkKeys,      // Enter, as a link takes it
    KeepFocus,     // a press off the controls, its default prevented: the focus stays
};
using EventHandler = std::function<void(const JsValue& event)>;
int Listen(const JsValue& target, const char* type, Listening how, EventHandler handler);
void Unlisten(int id);

// Repeats handler every milliseconds in the loop, until StopTimer.
int StartTimer(int milliseconds, std::function<void()> handler);
void StopTimer(int id);

// What the page around the window asks of the program. The page calls
// Module.halvexRequest(name, argument), which returns a promise of the
// handler's answer; the loop runs the handler as it runs event handlers, so
// the page never enters C++ itself, which it must not while a modal showing
// waits. A name nobody answers gets undefined.
void AnswerRequests(const std::string& name, std::function<JsValue(const JsValue& argument)> handler);

// Runs the handlers of the events queued so far.
void RunQueued();
// Runs handlers as their events come, waiting for them, until done is true.
void RunUntil(const std::function<bool()>& done);

JsValue ElementOf(const TForm& form);      // the panel
JsValue ElementOf(const TControl& control);

// CSS for the framework's colours and fonts.
std::string CssColor(TColor color);
void ApplyFont(const JsValue& element, const TFont& font);

enum class BoxKind { Information, Error };
void ShowBox(BoxKind kind, const std::string& text);

}  // namespace fw
