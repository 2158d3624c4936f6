// One warning on each JASS script's first line as soon as it opens, and one
// inlay hint at the start of whatever range the editor asks hints for: what
// Halvex shows first, with nothing to compute and no server to ask.
const vscode = require("vscode");

function activate(context) {
    const problems = vscode.languages.createDiagnosticCollection("halvex-floor");
    const publish = document => {
        if (document.languageId !== "jass")
            return;
        const warning = new vscode.Diagnostic(new vscode.Range(0, 0, 0, 1), "a floor's warning",
                                              vscode.DiagnosticSeverity.Warning);
        problems.set(document.uri, [warning]);
    };
    context.subscriptions.push(
        problems,
        vscode.workspace.onDidOpenTextDocument(publish),
        vscode.workspace.onDidCloseTextDocument(document => problems.delete(document.uri)),
        vscode.languages.registerInlayHintsProvider("jass", {
            provideInlayHints: (document, range) => [
                new vscode.InlayHint(document.lineAt(range.start.line).range.end, "floor")],
        }));
    // For vscode_arrival.py: one part of Halvex each, the settings say which.
    const parts = vscode.workspace.getConfiguration("halvexFloor");
    if (parts.get("languageStatus", false)) {
        const status = vscode.languages.createLanguageStatusItem("halvex-floor.status", {language: "jass"});
        status.name = "Halvex floor";
        status.text = "floor";
        status.detail = "running";
        context.subscriptions.push(status);
    }
    if (parts.get("outputChannel", false)) {
        const output = vscode.window.createOutputChannel("Halvex floor", {log: true});
        output.info("the floor is running");
        context.subscriptions.push(output);
    }
    // Halvex's client loaded, its packages and all, but not activated.
    if (parts.get("loadClient", false))
        require("./halvex-client.js");
    vscode.workspace.textDocuments.forEach(publish);
}

module.exports = { activate };
