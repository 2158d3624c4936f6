#pragma once

// How the page's scripts and the program's exported functions pass values.
// The functions are plain C exports, never embind functions: embind takes a
// call made while the program waits for its next event (which is always, once
// its window is up) for an asynchronous one, and answers with a promise that
// never settles. So the page puts a function's argument in
// Module.halvexArgument, calls Module._halvex_<name>(), and reads what it
// gives back from Module.halvexResult.

#include <emscripten/val.h>

namespace web {

emscripten::val PageArgument();
void SetPageResult(const emscripten::val& result);

}  // namespace web
