// Adds a line to the file that halvexBench.openedLog names each time a
// document reaches the extension host: the wall clock, which the page's
// clock can be set against, and the document's path. Listeners run in the
// order they were added: this one is added as soon as the first JASS
// script activates it, where Halvex's client adds its own only once its
// server has answered, so this one runs first.
const fs = require("fs");
const vscode = require("vscode");

function activate(context) {
    const log = vscode.workspace.getConfiguration("halvexBench").get("openedLog", "");
    if (!log)
        return;
    context.subscriptions.push(vscode.workspace.onDidOpenTextDocument(document => {
        fs.appendFileSync(log, JSON.stringify({time: Date.now(), path: document.uri.path}) + "\n");
    }));
}

module.exports = { activate };
