// @ts-check
'use strict';

// The client starts halvex-orders --lsp and gives its two commands a place in
// VS Code; every answer, conversions and annotated copies alike, is the
// server's.

const fs = require('fs');
const path = require('path');
const vscode = require('vscode');
const {
    CloseAction, ErrorAction, ErrorCodes, ExecuteCommandRequest, LanguageClient, ResponseError, State,
} = require('vscode-languageclient/node');

/** The languages whose documents the server is given. */
const SCRIPT_LANGUAGES = ['jass', 'lua'];

/** @type {LanguageClient | undefined} */
let client;

/** Why the server is not running, once it has failed to start. */
let notRunning = 'it has not started yet';

/** @param {vscode.ExtensionContext} context */
async function activate(context) {
    context.subscriptions.push(
        vscode.commands.registerCommand('halvex.convertOrder', () => reportFailure(convertOrder())),
        vscode.commands.registerCommand('halvex.annotateScript', () => reportFailure(annotateScript())));

    const program = serverProgram(context);
    const unusable = await unusableProgram(program);
    if (unusable) {
        notRunning = `the language server ${program} ${unusable}`;
        void notify.error(`Halvex cannot start: ${notRunning}.`);
        return;
    }

    // Only command and args: a transport would add an argument of its own.
    client = new LanguageClient('halvex', 'Halvex', { command: program, args: ['--lsp'] }, {
        documentSelector: SCRIPT_LANGUAGES.map((language) => ({ language })),
        errorHandler: boundedRestarts(program),
        // Reported once, below, with the program's name.
        initializationFailedHandler: () => false,
    });
    try {
        await client.start();
    } catch (error) {
        notRunning = `the language server ${program} did not start: ${startFailure(error)}`;
        void notify.error(`Halvex: ${notRunning}. Its messages are in the output "Halvex".`);
    }
}

// Awaited, so that the server is asked to shut down before VS Code goes.
async function deactivate() {
    if (client) {
        await client.dispose();
    }
}

/**
 * The program the user's settings name, or the one in this package. The
 * setting is machine-scoped: a workspace cannot choose what runs.
 * @param {vscode.ExtensionContext} context
 */
function serverProgram(context) {
    const configured = vscode.workspace.getConfiguration('halvex').get('serverPath', '');
    if (configured) {
        return configured;
    }
    const name = process.platform === 'win32' ? 'halvex-orders.exe' : 'halvex-orders';
    return path.join(context.extensionPath, 'server', name);
}

/**
 * What keeps program from being started, or undefined. A relative name would
 * be looked for in the workspace's folder or along PATH.
 * @param {string} program
 */
async function unusableProgram(program) {
    if (!path.isAbsolute(program)) {
        return 'is not a full path (halvex.serverPath must name the program from the root)';
    }
    try {
        const stats = await fs.promises.stat(program);
        if (!stats.isFile()) {
            return 'is not a file';
        }
        await fs.promises.access(program, fs.constants.X_OK);
    } catch (error) {
        const code = /** @type {NodeJS.ErrnoException} */ (error).code;
        if (code === 'ENOENT' || code === 'ENOTDIR') {
            return 'does not exist';
        }
        if (code === 'EACCES') {
            return 'is not executable';
        }
        return `cannot be read: ${describe(error)}`;
    }
    return undefined;
}

/**
 * vscode-languageclient's own bound on restarts, with messages that name the
 * program. A server that never answered initialize is not started again.
 * @param {string} program
 * @returns {import('vscode-languageclient').ErrorHandler}
 */
function boundedRestarts(program) {
    /** @type {import('vscode-languageclient').ErrorHandler | undefined} */
    let bound;
    /** @param {LanguageClient} running */
    const defaults = (running) => (bound ??= running.createDefaultErrorHandler());
    return {
        // Until the server has answered initialize, the start's failure is the one reported.
        error: (error, message, count) =>
            client && client.state === State.Running
                ? defaults(client).error(error, message, count)
                : { action: ErrorAction.Shutdown, handled: true },
        closed: async () => {
            if (!client || client.state !== State.Running) {
                return { action: CloseAction.DoNotRestart, handled: true };
            }
            const { action } = await defaults(client).closed();
            if (action === CloseAction.Restart) {
                void notify.warning(
                    `Halvex: the language server ${program} exited and has been started again. Its messages are in the output "Halvex".`);
                return { action, handled: true };
            }
            notRunning = `the language server ${program} exited too often and is not started again`;
            void notify.error(
                `Halvex: ${notRunning}. Its messages are in the output "Halvex"; reload the window to try again.`);
            return { action, handled: true };
        },
    };
}

/**
 * A broken or closed pipe while starting is a server that has ended: its
 * exit status is in the output.
 * @param {unknown} error
 */
function startFailure(error) {
    /** @type {number[]} */
    const closed = [ErrorCodes.MessageWriteError, ErrorCodes.PendingResponseRejected, ErrorCodes.ConnectionInactive];
    if (error instanceof ResponseError && closed.includes(error.code)) {
        return `it ended before it answered (${error.message})`;
    }
    return describe(error);
}

/**
 * text as a notification must show it. VS Code makes a link of
 * [label](target) in a message, and a command: target runs at a click; the
 * server's reports echo what was converted, which may come from any file. A
 * zero-width space between the halves leaves the text as it reads.
 * @param {string} text
 */
function plain(text) {
    return text.replace(/\]\(/g, ']\u200b(');
}

/** Every notification the extension shows, each message shown as it reads. */
const notify = {
    /** @param {string} text @param {string[]} actions */
    info: (text, ...actions) => vscode.window.showInformationMessage(plain(text), ...actions),
    /** @param {string} text */
    warning: (text) => vscode.window.showWarningMessage(plain(text)),
    /** @param {string} text */
    error: (text) => vscode.window.showErrorMessage(plain(text)),
};

/** @param {unknown} error */
function describe(error) {
    return error instanceof Error ? error.message : String(error);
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
 * @param {string} command
 * @param {unknown[]} args
 */
async function executeServerCommand(command, args) {
    if (!client || !client.isRunning()) {
        throw new Error(`${notRunning}.`);
    }
    return client.sendRequest(ExecuteCommandRequest.type, { command, arguments: args });
}

async function convertOrder() {
    const editor = vscode.window.activeTextEditor;
    /** @type {unknown} */
    let argument;
    if (editor && !editor.selection.isEmpty && client) {
        // The server holds JASS and Lua files only: of any other, the selected text.
        argument = SCRIPT_LANGUAGES.includes(editor.document.languageId)
            ? { uri: editor.document.uri.toString(), range: client.code2ProtocolConverter.asRange(editor.selection) }
            : editor.document.getText(editor.selection);
    } else {
        const text = await vscode.window.showInputBox({
            title: 'Halvex: Convert Order',
            prompt: 'An order identifier such as 851983 or 0xd000f, or an order string such as attack',
        });
        if (text === undefined) {
            return;
        }
        argument = text;
    }
    const answer = await executeServerCommand('halvex-orders.convert', [argument]);
    if (typeof answer.text === 'string') {
        const action = await notify.info(`${answer.from} → ${answer.text}`, 'Copy');
        if (action === 'Copy') {
            await vscode.env.clipboard.writeText(answer.text);
        }
    } else if (answer.box === 'error') {
        void notify.error(answer.report);
    } else {
        void notify.info(answer.report);
    }
}

async function annotateScript() {
    const editor = vscode.window.activeTextEditor;
    const language = editor?.document.languageId;
    if (!editor || !language || !SCRIPT_LANGUAGES.includes(language)) {
        void notify.info('Halvex: Annotate Script works on JASS and Lua files.');
        return;
    }
    const answer = await executeServerCommand('halvex-orders.annotate', [editor.document.uri.toString()]);
    const copy = await vscode.workspace.openTextDocument({ language, content: answer.text });
    await vscode.window.showTextDocument(copy);
    if (answer.report) {
        void notify.warning(answer.report);
    }
}

module.exports = { activate, deactivate };
