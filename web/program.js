// How the page calls into the program: through its exported functions (see
// web/PageExchange.h), and never while one of its boxes is shown, since the
// program then waits inside the handler that showed it.

export function boxIsOpen() {
    return document.querySelector("dialog:modal") !== null;
}

export function noBoxOpen() {
    return new Promise((resolve) => {
        const check = () => {
            if (boxIsOpen())
                return;
            document.removeEventListener("close", check, true);
            resolve();
        };
        // A dialog's close event does not bubble: it is caught on its way down.
        document.addEventListener("close", check, true);
        check();
    });
}

export function callProgram(name, argument) {
    if (boxIsOpen())
        throw new Error(`halvex_${name} called while a box is open`);
    const program = globalThis.Module;
    program.halvexArgument = argument;
    try {
        program[`_halvex_${name}`]();
        return program.halvexResult;
    } finally {
        program.halvexArgument = undefined;
        program.halvexResult = undefined;
    }
}
