// @ts-check
'use strict';

// The two commands, each a request to the server, which gives every answer:
// Convert Order in an input box that keeps the answer, and Annotate Script
// in a new tab named as the web page names its download.

const vscode = require('vscode');
const { ExecuteCommandRequest } = require('vscode-languageclient');
const { describe, notify, plain } = require('./messages');

/** The languages whose documents the server is given. */
const SCRIPT_LANGUAGES = ['jass', 'vjass', 'lua'];

const TITLE = 'Halvex: Convert Order';
const ASK = 'An order identifier such as 851983 or 0xd000f, or an order string such as attack';

/**
 * @typedef {import('vscode-languageclient').BaseLanguageClient} BaseLanguageClient
 * @typedef {() => BaseLanguageClient} Running the running client, or throws why there is none
 */

/**
 * @param {vscode.ExtensionContext} context
 * @param {Running} running
 */
function register(context, running) {
    context.subscriptions.push(
        vscode.commands.registerCommand('halvex.convertOrder', () => reportFailure(convertOrder(running))),
        vscode.commands.registerCommand('halvex.annotateScript', () => reportFailure(annotateScript(running))));
}

/** @param {Promise<void>} command */
async function reportFailure(command) {
    try {
        await command;
    } catch (error) {
        void notify.error(`Halvex: ${describe(error)}`);
    }
}

/**
 * @param {Running} running
 * @param {string} command
 * @param {unknown[]} args
 */
async function executeServerCommand(running, command, args) {
    return running().sendRequest(ExecuteCommandRequest.type, { command, arguments: args });
}

/**
 * The answer stays in the box, selected, until the user closes it: Enter
 * or Ctrl+C copies it, and typing over it asks anew. A report shows under
 * what was converted, which can then be mended in place.
 * @param {Running} running
 */
async function convertOrder(running) {
    const editor = vscode.window.activeTextEditor;
    const box = vscode.window.createInputBox();
    box.title = TITLE;
    box.prompt = ASK;
    /** @type {string | undefined} */
    let answer;
    // What was put in the box here: VS Code may hand it back as a change.
    /** @type {string | undefined} */
    let put;
    /** @param {string} value */
    const putIn = (value) => {
        put = value;
        box.value = value;
    };
    /** @param {unknown} argument */
    const convert = async (argument) => {
        box.busy = true;
        try {
            const result = await executeServerCommand(running, 'halvex-orders.convert', [argument]);
            if (typeof result.text === 'string') {
                answer = result.text;
                putIn(result.text);
                box.valueSelection = [0, result.text.length];
                box.prompt = plain(`${result.from} → ${result.text}: Enter copies it`);
                box.validationMessage = undefined;
            } else {
                box.validationMessage = {
                    message: plain(result.report),
                    severity: result.box === 'error'
                        ? vscode.InputBoxValidationSeverity.Error : vscode.InputBoxValidationSeverity.Info,
                };
            }
        } finally {
            box.busy = false;
        }
    };
    const finished = new Promise((resolve, reject) => {
        box.onDidHide(() => {
            box.dispose();
            resolve(undefined);
        });
        box.onDidChangeValue((value) => {
            if (value === put) {
                return;
            }
            put = undefined;
            answer = undefined;
            box.prompt = ASK;
            box.validationMessage = undefined;
        });
        box.onDidAccept(() => {
            if (box.busy) {
                return;
            }
            if (answer !== undefined) {
                void vscode.env.clipboard.writeText(answer).then(() => box.hide());
                return;
            }
            convert(box.value).catch((error) => {
                box.hide();
                reject(error);
            });
        });
    });
    if (editor && !editor.selection.isEmpty) {
        const selected = editor.document.getText(editor.selection);
        putIn(selected);
        box.show();
        // The server holds scripts only: of any other file, the selected text.
        await convert(SCRIPT_LANGUAGES.includes(editor.document.languageId)
            ? { uri: editor.document.uri.toString(), range: running().code2ProtocolConverter.asRange(editor.selection) }
            : selected).catch((error) => {
            box.hide();
            throw error;
        });
    } else {
        box.show();
    }
    await finished;
}

/**
 * The name the web page gives an annotated copy: war3map.j gives
 * war3map.annotated.j; a name without an extension gets .annotated.
 * @param {vscode.Uri} script
 */
function annotatedName(script) {
    const name = script.path.slice(script.path.lastIndexOf('/') + 1);
    const dot = name.lastIndexOf('.');
    return dot > 0 ? `${name.slice(0, dot)}.annotated${name.slice(dot)}` : `${name}.annotated`;
}

/** @param {Running} running */
async function annotateScript(running) {
    const editor = vscode.window.activeTextEditor;
    const language = editor?.document.languageId;
    if (!editor || !language || !SCRIPT_LANGUAGES.includes(language)) {
        void notify.info('Halvex: Annotate Script works on JASS and Lua files.');
        return;
    }
    const answer = await executeServerCommand(running, 'halvex-orders.annotate', [editor.document.uri.toString()]);
    // An untitled document of that name, which Save As proposes; one already open is annotated anew.
    const opened = await vscode.workspace.openTextDocument(
        vscode.Uri.from({ scheme: 'untitled', path: annotatedName(editor.document.uri) }));
    const copy = await vscode.languages.setTextDocumentLanguage(opened, language);
    const shown = await vscode.window.showTextDocument(copy);
    const whole = new vscode.Range(copy.positionAt(0), copy.positionAt(copy.getText().length));
    await shown.edit((edit) => {
        edit.replace(whole, answer.text);
        edit.setEndOfLine(answer.text.includes('\r\n') ? vscode.EndOfLine.CRLF : vscode.EndOfLine.LF);
    });
    shown.selection = new vscode.Selection(0, 0, 0, 0);
    if (answer.report) {
        void notify.warning(answer.report);
    }
}

module.exports = { SCRIPT_LANGUAGES, register };
