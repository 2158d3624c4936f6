// Hands the test program's output, its exit status and its requests for real
// input to the WebDriver runner that serves this page.
window.halvexProbe = {
    output: [],
    requests: [],
    exitStatus: null,
    waiting: null,
    notify() {
        const waiting = this.waiting;
        this.waiting = null;
        if (waiting)
            waiting();
    },
};

var Module = {
    // The runner's arguments for the program, such as a test filter.
    arguments: new URLSearchParams(location.search).getAll("arg"),
    print(line) {
        window.halvexProbe.output.push(line);
        window.halvexProbe.notify();
    },
    printErr(line) {
        window.halvexProbe.output.push(line);
        window.halvexProbe.notify();
    },
    onExit(status) {
        window.halvexProbe.exitStatus = status;
        window.halvexProbe.notify();
    },
    onAbort(reason) {
        window.halvexProbe.output.push("aborted: " + reason);
        window.halvexProbe.exitStatus = 134;
        window.halvexProbe.notify();
    },
};

// An error nothing catches ends the run at once, as a failure: a program
// that it stopped would otherwise be waited for until the runner's hang
// limit. The exit status that Emscripten throws as the program ends comes
// after onExit, and is no error.
function ended(what) {
    const probe = window.halvexProbe;
    if (probe.exitStatus !== null)
        return;
    probe.output.push(what);
    probe.exitStatus = 1;
    probe.notify();
}
window.addEventListener("error", event => ended("uncaught: " + event.message));
window.addEventListener("unhandledrejection", event => ended("unhandled rejection: " + event.reason));
