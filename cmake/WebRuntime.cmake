# Every program that Emscripten builds for the browser:
# - modal showing waits inside the C++ call that shows: Asyncify unwinds to
#   the browser's event loop and back, with room for the boxes' nesting;
# - exceptions are Emscripten's JS-based ones, on compile and link alike
#   (wasm exceptions with Asyncify crash wasm-opt);
# - no eval and no Function constructor, which the page's CSP forbids;
# - memory grows for a megabyte pasted into the edit.
if(EMSCRIPTEN)
    add_compile_options(-fexceptions)
    add_link_options(
        -fexceptions
        -sASYNCIFY
        -sASYNCIFY_STACK_SIZE=65536
        -sDYNAMIC_EXECUTION=0
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH)
endif()
