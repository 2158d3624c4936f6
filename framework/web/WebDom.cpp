/*
 * Wraps the DOM steps the backend shares: reaching the document, making an element with its class,
 * and giving the focus back.
 */
#include "WebBackend.h"

namespace fw {

JsValue Document()
{
    return JsValue::Global("document");
}

JsValue MakeElement(const char* tag, const char* className)
{
    JsValue element = Document().Call<JsValue>("createElement", JsValue(tag));
    element.Set("className", JsValue(className));
    return element;
}

void RestoreFocus(const JsValue& previous)
{
    // An element taken off the page meanwhile is skipped.
    if (!previous.IsNull() && !previous.IsUndefined() && previous["isConnected"].As<bool>())
        previous.Call<void>("focus");
}

}  // namespace fw
