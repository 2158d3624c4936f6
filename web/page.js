// The page around the window: once the program runs and its window takes
// input, the rest of the page shows, and only then do its parts load and
// start: the table, the annotator, and keeping the site for use offline. None
// of them delays the window: their modules do not compete with the program's
// own script and module for the start.

async function startParts() {
    const [program, {showOrderTable}, {startAnnotator}, {keepOffline}] = await Promise.all([
        import("./program.js"), import("./orders-table.js"), import("./annotate-script.js"), import("./offline.js")]);
    // The window takes input while they load: a box it shows meanwhile has
    // the program waiting, and the table asks the program for its entries.
    await program.noBoxOpen();
    showOrderTable();
    startAnnotator();
    keepOffline();
}

// The program marks the moment its window is ready, whether before this
// module ran or after.
new PerformanceObserver((marks, observer) => {
    if (marks.getEntriesByName("halvex-ready").length === 0)
        return;
    observer.disconnect();
    for (const part of document.querySelectorAll(".page-part"))
        part.hidden = false;
    startParts();
}).observe({type: "mark", buffered: true});
