// The floor under the page's start-up, for make bench: an Emscripten program
// linked with the runtime every program for the browser gets
// (cmake/WebRuntime.cmake) that builds the bare page's four controls, focuses
// the edit and marks "halvex-ready", and does nothing else. What Halvex's
// page takes beyond this is Halvex's own; what this takes beyond the bare
// page is Emscripten's program and runtime.
#include <emscripten/emscripten.h>

// The bare page's markup (bench/bare-page/index.html), made in one call.
EM_JS(void, floor_build_window, (), {
    const form = document.createElement("div");
    form.className = "window";
    const edit = document.createElement("input");
    edit.type = "text";
    edit.className = "edit";
    edit.setAttribute("aria-label", "Order identifier or string");
    form.append(edit);
    // A plain function: Emscripten 3.1.6 mangles a destructuring loop in EM_JS.
    function addButton(className, caption) {
        const button = document.createElement("button");
        button.type = "button";
        button.className = className;
        button.textContent = caption;
        form.append(button);
    }
    addButton("convert", "Convert");
    addButton("copy", "Copy To Clipboard");
    addButton("about", "About");
    document.body.append(form);
    edit.focus();
    performance.mark("halvex-ready");
});

int main()
{
    floor_build_window();
    return 0;
}
