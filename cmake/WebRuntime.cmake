# Every program that Emscripten builds for the page (HALVEX_BACKEND web):
# - modal showing waits inside the C++ call that shows: Asyncify unwinds to
#   the browser's event loop and back, with room for the boxes' nesting;
# - exceptions are Emscripten's JS-based ones (wasm exceptions with Asyncify
#   crash wasm-opt), caught only where WebExceptionCatching.txt says, on
#   compile and link alike: everywhere else a call needs no trip through JS,
#   and Asyncify no stop at it. The list names, by their linker names, the
#   handlers' one catch (TApplication::Dispatch) and the frames between the
#   throw in StrToInt and that catch that hold something to free on the way
#   (ConvertBTNClick's copy of the edit's text);
# - no eval and no Function constructor, which the page's CSP forbids;
# - memory grows for a megabyte pasted into the edit;
# - the web preset builds for speed (Release, -O3), not size: inlining leaves
#   about a third as many functions for the browser to compile at their first
#   call, most of them at start, for a module of the same size.
if(EMSCRIPTEN AND HALVEX_BACKEND STREQUAL web)
    set(exception_catching -sEXCEPTION_CATCHING_ALLOWED=@${CMAKE_CURRENT_LIST_DIR}/WebExceptionCatching.txt)
    add_compile_options(${exception_catching})
    add_link_options(
        ${exception_catching}
        -sASYNCIFY
        -sASYNCIFY_STACK_SIZE=65536
        -sDYNAMIC_EXECUTION=0
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH)
endif()
