// How the page calls into the program: through its exported functions (see
// web/PageExchange.h), and never while one of its boxes is shown, since the
// program then waits inside the handler that showed it.

export function boxIsOpen() {
    return document.querySelector("dialog:modal") !== null;
}

export function noBoxOpen() {
    return new Promise((resolve) => {
        const check = () => {
            const box = document.querySelector("dialog:modal");
            if (box === null) {
                resolve();
                return;
            }
            // The box's own close event, heard on the box: the program listened
            // first, and is done with the box before this listener runs. A box
            // closed by its button has left the page by then, so the event
            // never reaches the document.
            box.addEventListener("close", check, {once: true});
        };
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
