#include "WebBackend.h"

namespace fw {

JsValue Document()
{
    return JsValue::global("document");
}

JsValue MakeElement(const char* tag, const char* className)
{
    JsValue element = Document().call<JsValue>("createElement", JsValue(tag));
    element.set("className", JsValue(className));
    return element;
}

void RestoreFocus(const JsValue& previous)
{
    if (!previous.isNull() && !previous.isUndefined() && previous["isConnected"].as<bool>())
        previous.call<void>("focus");
}

}  // namespace fw
