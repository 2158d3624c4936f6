// @ts-check
'use strict';

// The client as both entries run it, the desktop's with the server in a
// process and the browser's with the server in a Worker: the two commands,
// the notifications and the bounded restarts. Nothing here needs Node: the
// browser's extension host has none.

const vscode = require('vscode');
const {
    BaseLanguageClient, CloseAction, ErrorAction, ErrorCodes, ExecuteCommandRequest, ResponseError, State,
} = require('vscode-languageclient');

/** The languages whose documents the server is given. */
const SCRIPT_LANGUAGES = ['jass', 'lua'];

/** @type {BaseLanguageClient | undefined} */
let client;

/** Why the server is not running, once it has failed to start. */
let notRunning = 'it has not started yet';

/** @param {vscode.ExtensionContext} context */
function registerCommands(context) {
    context.subscriptions.push(
        vscode.commands.registerCommand('halvex.convertOrder', () => reportFailure(convertOrder())),
        vscode.commands.registerCommand('halvex.annotateScript', () => reportFailure(annotateScript())));
}

/**
 * The options of the client that runs server, a text such as "the language
 * server /usr/bin/halvex-orders" that the messages name it by.
 * @param {string} server
 * @returns {import('vscode-languageclient').LanguageClientOptions}
 */
function clientOptions(server) {
    return {
        documentSelector: SCRIPT_LANGUAGES.map((language) => ({ language })),
        errorHandler: boundedRestarts(server),
        // Reported once, by start, with the server's name.
        initializationFailedHandler: () => false,
    };
}

/**
 * Starts the client made with clientOptions(server); the commands use it
 * from then on.
 * @param {BaseLanguageClient} created
 * @param {string} server
 */
async function start(created, server) {
    client = created;
    try {
        await client.start();
    } catch (error) {
        notRunning = `${server} did not start: ${startFailure(error)}`;
        void notify.error(`Halvex: ${notRunning}. Its messages are in the output "Halvex".`);
    }
}

/**
 * Says why no client is started.
 * @param {string} reason
 */
function cannotStart(reason) {
    notRunning = reason;
    void notify.error(`Halvex cannot start: ${notRunning}.`);
}

// Awaited, so that the server is asked to shut down before VS Code goes.
async function stop() {
    if (client) {
        await client.dispose();
    }
}

/**
 * vscode-languageclient's own bound on restarts, with messages that name the
 * server. A server that never answered initialize is not started again.
 * @param {string} server
 * @returns {import('vscode-languageclient').ErrorHandler}
 */
function boundedRestarts(server) {
    /** @type {import('vscode-languageclient').ErrorHandler | undefined} */
    let bound;
    /** @param {BaseLanguageClient} running */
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
                    `Halvex: ${server} exited and has been started again. Its messages are in the output "Halvex".`);
                return { action, handled: true };
            }
            notRunning = `${server} exited too often and is not started again`;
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

module.exports = { registerCommands, clientOptions, start, cannotStart, stop, describe };
