#include "PageExchange.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

EM_JS(void, halvex_set_page_result, (int result), {
    Module.halvexResult = JsValues.toValue(result);
});

namespace web {

using fw::JsValue;

JsValue PageArgument()
{
    return JsValue::ModuleProperty("halvexArgument");
}

void SetPageResult(const JsValue& result)
{
    halvex_set_page_result(result.AsHandle());
}

}  // namespace web
