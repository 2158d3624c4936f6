// All orders below the window, filtered as halvex-orders --search does: the
// program finds the entries, the page shows them.
import {boxIsOpen, callProgram} from "./program.js";

const NO_STRING = "(no string)";

function entryButton(order) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "order";
    const cells = [["order-id", String(order.id)], ["order-hex", "0x" + order.id.toString(16)],
        ["order-string", order.str ?? NO_STRING]];
    for (const [className, text] of cells) {
        const cell = document.createElement("span");
        cell.className = className;
        cell.textContent = text;
        button.append(cell);
    }
    if (order.str === null)
        button.classList.add("no-string");
    // The identifier, which every entry has: Convert then gives its string.
    button.addEventListener("click", () => {
        if (!boxIsOpen())
            callProgram("put_in_edit", String(order.id));
    });
    return button;
}

export function showOrderTable() {
    const filter = document.getElementById("order-filter");
    const count = document.getElementById("order-count");
    const list = document.getElementById("order-list");
    const table = callProgram("order_table");
    const items = table.map((order) => {
        const item = document.createElement("li");
        item.append(entryButton(order));
        return item;
    });
    list.replaceChildren(...items);

    const apply = () => {
        // An empty filter shows every entry, those without a string too.
        const shown = filter.value === "" ? null : new Set(callProgram("entries_containing", filter.value));
        items.forEach((item, entry) => {
            item.hidden = shown !== null && !shown.has(entry);
        });
        const found = shown === null ? items.length : shown.size;
        count.textContent = shown === null ? `${found} orders` :
            `${found} of ${items.length} orders contain “${filter.value}”`;
    };
    filter.addEventListener("input", apply);
    apply();
    filter.disabled = false;
}
