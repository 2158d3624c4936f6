#include "../ModalWatch.h"
#include "../Probe.h"

#include "Application.h"
#include "web/WebBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <cmath>
#include <limits>
#include <string>

// Real input, as a person gives it: the WebDriver runner serving this page
// takes each request, dispatches the mouse or key events through the
// browser's input pipeline, and resolves the request once they are handled.
EM_ASYNC_JS(void, halvex_probe_input, (const char* request), {
    var parsed = JSON.parse(UTF8ToString(request));
    await new Promise(function(resolve) {
        window.halvexProbe.requests.push({request: parsed, resolve: resolve});
        window.halvexProbe.notify();
    });
});

// Settles either way: a rejected promise would never resume the test.
EM_ASYNC_JS(int, halvex_probe_read_clipboard, (), {
    try {
        return JsValues.toHandle(await navigator.clipboard.readText());
    } catch (error) {
        return JsValues.toHandle("(the clipboard could not be read: " + error.name + ")");
    }
});

EM_ASYNC_JS(void, halvex_probe_write_clipboard, (int textHandle), {
    try {
        await navigator.clipboard.writeText(JsValues.toValue(textHandle));
    } catch (error) {
        console.error("The clipboard could not be written: " + error.name);
    }
});

namespace probe {
namespace {

using fw::JsValue;

JsValue Element(const fw::TControl& control)
{
    return fw::ElementOf(control);
}

std::string Quoted(const std::string& text)
{
    return JsValue::Global("JSON").Call<std::string>("stringify", JsValue(text));
}

void Input(const std::string& request)
{
    halvex_probe_input(request.c_str());
    fw::RunQueued();
}

void PressKey(const char* key)
{
    Input(std::string("{\"kind\":\"key\",\"key\":\"") + key + "\"}");
}

void ClickAt(const JsValue& element)
{
    const JsValue r = element.Call<JsValue>("getBoundingClientRect");
    const double x = r["left"].As<double>() + r["width"].As<double>() / 2;
    const double y = r["top"].As<double>() + r["height"].As<double>() / 2;
    Input("{\"kind\":\"click\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
}

int Pixels(const JsValue& style, const char* property)
{
    return static_cast<int>(std::lround(std::stod(style[property].As<std::string>())));
}

// Where the element stands in its parent, as laid out; a hidden window keeps
// the places it is laid out with when shown.
Bounds Laid(const JsValue& element)
{
    const JsValue style = JsValue::Global("getComputedStyle")(element);
    const bool placed = style["position"].As<std::string>() == "absolute";
    return {placed ? Pixels(style, "left") : 0, placed ? Pixels(style, "top") : 0, Pixels(style, "width"),
            Pixels(style, "height")};
}

bool CentredOnScreen(const JsValue& element)
{
    const JsValue r = element.Call<JsValue>("getBoundingClientRect");
    const JsValue window = JsValue::Global("window");
    const double x = r["left"].As<double>() + r["width"].As<double>() / 2;
    const double y = r["top"].As<double>() + r["height"].As<double>() / 2;
    return std::abs(x - window["innerWidth"].As<double>() / 2) <= 1
        && std::abs(y - window["innerHeight"].As<double>() / 2) <= 1;
}

std::string TextContent(const JsValue& element)
{
    return element["textContent"].As<std::string>();
}

JsValue OpenBox()
{
    return fw::Document().Call<JsValue>("querySelector", JsValue("dialog.halvex-box[open]"));
}

SeenBox Read(const JsValue& box)
{
    SeenBox seen;
    seen.caption = TextContent(box.Call<JsValue>("querySelector", JsValue(".halvex-caption")));
    seen.text = TextContent(box.Call<JsValue>("querySelector", JsValue(".halvex-box-text")));
    seen.icon = box.Call<JsValue>("querySelector", JsValue(".halvex-stop-icon")).IsNull() ? BoxIcon::None : BoxIcon::Stop;
    const JsValue buttons = box.Call<JsValue>("querySelectorAll", JsValue("button"));
    for (int i = 0; i < buttons["length"].As<int>(); ++i)
        seen.buttons.push_back(TextContent(buttons[i]));
    seen.modal = box.Call<bool>("matches", JsValue(":modal"));
    seen.centredOnScreen = CentredOnScreen(box);
    return seen;
}

std::uintptr_t StartTimer(void (*tick)())
{
    return static_cast<std::uintptr_t>(fw::StartTimer(5, tick));
}

void StopTimer(std::uintptr_t timer)
{
    fw::StopTimer(static_cast<int>(timer));
}

bool InModalLoop(const fw::TForm& form)
{
    return fw::BackendAccess::Of(form).modal;
}

const ModalLoop Loop{StartTimer, StopTimer, fw::RunQueued, InModalLoop};

}  // namespace

void ShowAndActivate(fw::TForm& form)
{
    form.Show();
    fw::RunQueued();
}

std::string CaptionOf(const fw::TForm& form)
{
    return TextContent(fw::BackendAccess::Of(form).caption);
}

Bounds ClientSizeOf(const fw::TForm& form)
{
    const Bounds shown = Laid(fw::BackendAccess::Of(form).client);
    return {0, 0, shown.width, shown.height};
}

bool IsVisible(const fw::TForm& form)
{
    const JsValue frame = fw::ElementOf(form);
    return frame["isConnected"].As<bool>() && frame.Call<JsValue>("getClientRects")["length"].As<int>() > 0;
}

bool IsCentredOnScreen(const fw::TForm& form)
{
    const JsValue dialog = fw::BackendAccess::Of(form).dialog;
    return CentredOnScreen(dialog.IsNull() ? fw::ElementOf(form) : dialog);
}

bool IsModal(const fw::TForm& form)
{
    const JsValue dialog = fw::BackendAccess::Of(form).dialog;
    return !dialog.IsNull() && dialog["open"].As<bool>() && dialog.Call<bool>("matches", JsValue(":modal"));
}

void CloseByTitleBar(fw::TForm& form)
{
    ClickAt(fw::BackendAccess::Of(form).closeButton);
}

bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown)
{
    return WhileShownModally(form, action, whileShown, Loop);
}

Bounds BoundsOf(const fw::TControl& control)
{
    return Laid(Element(control));
}

std::string CaptionOf(const fw::TButton& button)
{
    return TextContent(Element(button));
}

std::string CaptionOf(const fw::TLabel& label)
{
    return TextContent(Element(label));
}

ShownFont FontOf(const fw::TLabel& label)
{
    const JsValue style = JsValue::Global("getComputedStyle")(Element(label));
    std::string family = style["fontFamily"].As<std::string>();
    family = family.substr(0, family.find(','));
    std::erase(family, '"');
    const int height = Pixels(style, "fontSize");
    const bool underline = style["textDecorationLine"].As<std::string>().find("underline") != std::string::npos;
    return {family, height, underline};
}

bool EditHoldsNul()
{
    return true;
}

std::size_t LongestPracticalText()
{
    return std::numeric_limits<std::size_t>::max();
}

void EnterText(fw::TEdit& edit, const std::string& text)
{
    JsValue element = Element(edit);
    element.Set("value", JsValue(text));
    const JsValue end = element["value"]["length"];
    element.Call<void>("setSelectionRange", end, end);
}

void TypeKeys(fw::TEdit&, const std::string& text)
{
    Input("{\"kind\":\"type\",\"text\":" + Quoted(text) + "}");
}

std::string TextOf(const fw::TEdit& edit)
{
    return Element(edit)["value"].As<std::string>();
}

void Select(fw::TEdit& edit, int start, int length)
{
    Element(edit).Call<void>("setSelectionRange", start, start + length);
}

std::string SelectedText(const fw::TEdit& edit)
{
    const JsValue element = Element(edit);
    return element["value"].Call<JsValue>("substring", element["selectionStart"], element["selectionEnd"]).As<std::string>();
}

void Focus(fw::TControl& control)
{
    Element(control).Call<void>("focus");
}

bool HasFocus(const fw::TControl& control)
{
    return fw::Document()["activeElement"].StrictlyEquals(Element(control));
}

void Click(fw::TControl& control)
{
    ClickAt(Element(control));
}

void PressEnter()
{
    PressKey("Enter");
}

void PressTab()
{
    PressKey("Tab");
}

bool TabWrapsAround()
{
    return false;
}

void PressEscape()
{
    PressKey("Escape");
}

std::string ClipboardText()
{
    return JsValue::TakeOwnership(halvex_probe_read_clipboard()).As<std::string>();
}

void SetClipboardText(const std::string& text)
{
    halvex_probe_write_clipboard(JsValue(text).AsHandle());
}

std::vector<SeenBox> WithBoxes(const std::function<void()>& action)
{
    std::vector<SeenBox> seen;
    bool dismissing = false;
    RunWatched(Loop, action, [&seen, &dismissing] {
        const JsValue box = OpenBox();
        if (dismissing || box.IsNull())
            return;
        seen.push_back(Read(box));
        dismissing = true;
        ClickAt(box.Call<JsValue>("querySelector", JsValue("button")));
        dismissing = false;
    });
    return seen;
}

}  // namespace probe
