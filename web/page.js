// The page around the window: once the program runs and its window takes
// input, the rest of the page shows, the table and the annotator start, and
// the site is kept for use offline. None of them delays the window.
import {showOrderTable} from "./orders-table.js";
import {startAnnotator} from "./annotate-script.js";
import {keepOffline} from "./offline.js";

// The program marks the moment its window is ready, whether before this
// module ran or after.
new PerformanceObserver((marks, observer) => {
    if (marks.getEntriesByName("halvex-ready").length === 0)
        return;
    observer.disconnect();
    for (const part of document.querySelectorAll(".page-part"))
        part.hidden = false;
    showOrderTable();
    startAnnotator();
    keepOffline();
}).observe({type: "mark", buffered: true});
