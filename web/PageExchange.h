#pragma once

// How the page's scripts and the program's exported functions pass values.
// The functions are plain C exports, which run to their end even while the
// program waits for its next event (which is always, once its window is up).
// The page puts a function's argument in Module.halvexArgument, calls
// Module._halvex_<name>(), and reads what it gives back from
// Module.halvexResult.

#include "web/JsValue.h"

namespace web {

fw::JsValue PageArgument();
void SetPageResult(const fw::JsValue& result);

}  // namespace web
