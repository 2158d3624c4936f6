#include "PageExchange.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

EM_JS(int, halvex_page_argument, (), {
    return JsValues.toHandle(Module.halvexArgument);
});

EM_JS(void, halvex_set_page_result, (int result), {
    Module.halvexResult = JsValues.toValue(result);
});

namespace web {

using fw::JsValue;

JsValue PageArgument()
{
    return JsValue::TakeOwnership(halvex_page_argument());
}

void SetPageResult(const JsValue& result)
{
    halvex_set_page_result(result.AsHandle());
}

}  // namespace web
