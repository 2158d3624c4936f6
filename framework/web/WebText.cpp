#include "WebBackend.h"

namespace fw {

// The browser's encoders do the replacing (JsValues.js): TextDecoder for
// bytes that are no UTF-8, TextEncoder for lone surrogates.
JsValue ToDom(const std::string& text)
{
    return JsValue(text);
}

std::string FromDom(const JsValue& text)
{
    return text.As<std::string>();
}

}  // namespace fw
