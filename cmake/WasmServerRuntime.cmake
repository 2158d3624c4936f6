# The language server built to WebAssembly (HALVEX_BACKEND none), which runs
# in a Web Worker or under Node.js as a message pump:
# - nothing waits inside it, so no Asyncify;
# - exceptions are WebAssembly's own (the server throws and catches for
#   wrong params), on compile and link alike: faster than Emscripten's
#   JavaScript-based ones, and they run in Chromium and in Node.js 18 and later;
# - bulk memory: a memmove, as an edit moves the shorter side of a document,
#   is one instruction the engine runs natively, not a loop of loads and
#   stores (half the time of an edit's answer in a 10 MB script);
# - link-time optimisation inlines across the libraries, into the JSON
#   reader's inner loops above all;
# - no eval and no Function constructor;
# - memory grows with the documents the client opens.
if(EMSCRIPTEN AND HALVEX_BACKEND STREQUAL none)
    add_compile_options(-fwasm-exceptions -mbulk-memory -flto)
    add_link_options(
        -fwasm-exceptions
        -mbulk-memory
        -flto
        -sDYNAMIC_EXECUTION=0
        -sALLOW_MEMORY_GROWTH)
endif()
