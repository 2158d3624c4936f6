#include "WebBackend.h"

namespace fw {

val Document()
{
    return val::global("document");
}

val MakeElement(const char* tag, const char* className)
{
    val element = Document().call<val>("createElement", val(tag));
    element.set("className", val(className));
    return element;
}

void RestoreFocus(const val& previous)
{
    if (!previous.isNull() && !previous.isUndefined() && previous["isConnected"].as<bool>())
        previous.call<void>("focus");
}

}  // namespace fw
