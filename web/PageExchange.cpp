#include "PageExchange.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

using emscripten::EM_VAL;
using emscripten::val;

EM_JS(EM_VAL, halvex_page_argument, (), {
    return Emval.toHandle(Module.halvexArgument);
});

EM_JS(void, halvex_set_page_result, (EM_VAL result), {
    Module.halvexResult = Emval.toValue(result);
});

namespace web {

val PageArgument()
{
    return val::take_ownership(halvex_page_argument());
}

void SetPageResult(const val& result)
{
    halvex_set_page_result(result.as_handle());
}

}  // namespace web
