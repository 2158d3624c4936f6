// @ts-check
'use strict';

// The client as both entries run it, the desktop's with the server in a
// process and the browser's with the server in a Worker: the server's
// start, its restarts, bounded when it fails and asked for by the user, and
// its state in the language status. Nothing here needs Node: the browser's
// extension host has none.

const vscode = require('vscode');
const { BaseLanguageClient, CloseAction, ErrorAction, ErrorCodes, ResponseError, State } = require('vscode-languageclient');
const commands = require('./commands');
const { describe, log, notify, outputChannel, plain, traceChannel } = require('./messages');

/**
 * An entry's server: the client made for it, or why it cannot be started.
 * server is a text such as "the language server /usr/bin/halvex-orders"
 * that the messages name it by.
 * @typedef {{ server: string, client: BaseLanguageClient } | { server: string, unusable: string }} Launched
 */

/**
 * What an entry gives: how to make its client, and the setting that names
 * the server's program, where the user chooses one.
 * @typedef {{ launch: () => Promise<Launched>, programSetting?: string }} Entry
 */

const SHOW_OUTPUT = 'Show Output';
// A link in the language status: its command is Restart.
const SHOW_OUTPUT_LINK = `[${SHOW_OUTPUT}](command:halvex.showOutput)`;
const RESTART = 'Restart Server';
const OPEN_SETTINGS = 'Open Settings';

/** @type {vscode.LogOutputChannel} */
let output;

/** @type {vscode.LogOutputChannel} */
let trace;

/** @type {vscode.LanguageStatusItem} */
let status;

/** @type {Entry} */
let entry;

/** @type {BaseLanguageClient | undefined} */
let client;

/** Why the server is not running, once it has failed to start. */
let notRunning = 'it has not started yet';

/** The same, in the few words that the language status has room for. */
let stoppedWhy = 'not started';

/** Each start waits for the one before it to be over. */
let starts = Promise.resolve();

/**
 * Registers the commands and starts the server.
 * @param {vscode.ExtensionContext} context
 * @param {Entry} given
 */
async function activate(context, given) {
    entry = given;
    output = outputChannel(context);
    trace = traceChannel(context, output);
    status = vscode.languages.createLanguageStatusItem('halvex.server',
        commands.SCRIPT_LANGUAGES.map((language) => ({ language })));
    status.name = 'Halvex';
    context.subscriptions.push(status,
        vscode.commands.registerCommand('halvex.restartServer', () => restart()),
        vscode.commands.registerCommand('halvex.showOutput', () => output.show(true)));
    commands.register(context, running);
    const setting = entry.programSetting;
    if (setting) {
        context.subscriptions.push(vscode.workspace.onDidChangeConfiguration((change) => {
            if (change.affectsConfiguration(setting)) {
                log('info', `${setting} changed: the language server is started again`);
                void restart();
            }
        }));
    }
    await restart();
}

/**
 * The options of the client that runs server.
 * @param {string} server
 * @returns {import('vscode-languageclient').LanguageClientOptions}
 */
function clientOptions(server) {
    return {
        documentSelector: commands.SCRIPT_LANGUAGES.map((language) => ({ language })),
        outputChannel: output,
        traceOutputChannel: trace,
        errorHandler: boundedRestarts(server),
        // Reported once, by start, with the server's name.
        initializationFailedHandler: () => false,
    };
}

/** Stops the server that runs, if any, and starts it anew. */
function restart() {
    starts = starts.then(async () => {
        await stop();
        await start();
    });
    return starts;
}

async function start() {
    showStarting();
    const launched = await entry.launch();
    if ('unusable' in launched) {
        startFailed(`${launched.server} ${launched.unusable}`, `its program ${launched.unusable}`);
        return;
    }
    const started = launched.client;
    client = started;
    started.onDidChangeState(({ newState }) => {
        if (client !== started) {
            return;
        }
        if (newState === State.Running) {
            showRunning(started);
        } else if (newState === State.Starting) {
            showStarting();
        } else {
            showStopped();
        }
    });
    log('info', `Starting ${launched.server}`);
    try {
        await startReportedHere(started);
    } catch (error) {
        if (client === started) {
            startFailed(`${launched.server} did not start: ${startFailure(error)}`, 'it did not start');
        }
    }
}

/**
 * Starts started, whose failure start reports with the server's name and
 * what mends it: vscode-languageclient's own notification of the same
 * failure, which no option turns off, goes to the output only.
 * @param {BaseLanguageClient} started
 */
async function startReportedHere(started) {
    const error = started.error;
    started.error = (message, data, showNotification) =>
        error.call(started, message, data, showNotification === 'force' ? false : showNotification);
    try {
        await started.start();
    } finally {
        started.error = error;
    }
}

// Awaited, so that the server is asked to shut down before VS Code goes.
async function stop() {
    const stopping = client;
    client = undefined;
    if (stopping) {
        try {
            await stopping.dispose();
        } catch (error) {
            log('warn', `The language server did not stop as asked: ${describe(error)}`);
        }
    }
}

/** The running client, or an error that says why there is none. */
function running() {
    if (!client || !client.isRunning()) {
        throw new Error(`${notRunning}.`);
    }
    return client;
}

/**
 * Says why the server is not running, naming the setting that chooses it.
 * @param {string} reason
 * @param {string} short
 */
function startFailed(reason, short) {
    notRunning = reason;
    stoppedWhy = short;
    showStopped();
    const setting = entry.programSetting;
    const actions = setting ? [OPEN_SETTINGS, SHOW_OUTPUT] : [SHOW_OUTPUT];
    const choosing = setting ? ` ${setting} names the program; empty, the one in this extension.` : '';
    void notify.error(`Halvex: ${reason}.${choosing}`, ...actions).then(act);
}

/** @param {string | undefined} action */
function act(action) {
    if (action === SHOW_OUTPUT) {
        output.show(true);
    } else if (action === RESTART) {
        void restart();
    } else if (action === OPEN_SETTINGS && entry.programSetting) {
        // Machine-scoped: in a remote window, the remote machine's settings hold it.
        const settings = vscode.env.remoteName ? 'workbench.action.openRemoteSettings' : 'workbench.action.openSettings';
        void vscode.commands.executeCommand(settings, { query: entry.programSetting });
    }
}

function showStarting() {
    status.severity = vscode.LanguageStatusSeverity.Information;
    status.busy = true;
    status.text = 'Halvex';
    status.detail = `starting, ${SHOW_OUTPUT_LINK}`;
    status.command = { title: 'Restart', command: 'halvex.restartServer' };
}

/** @param {BaseLanguageClient} started */
function showRunning(started) {
    const info = started.initializeResult?.serverInfo;
    const program = info ? `${info.name} ${info.version ?? ''}`.trim() : 'Halvex';
    status.severity = vscode.LanguageStatusSeverity.Information;
    status.busy = false;
    status.text = plain(program);
    status.detail = `running, ${SHOW_OUTPUT_LINK}`;
    status.command = { title: 'Restart', command: 'halvex.restartServer' };
    log('info', `${program} is running`);
}

function showStopped() {
    status.severity = vscode.LanguageStatusSeverity.Error;
    status.busy = false;
    status.text = 'Halvex stopped';
    status.detail = `${plain(stoppedWhy)}, ${SHOW_OUTPUT_LINK}`;
    status.command = { title: 'Restart', command: 'halvex.restartServer' };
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
    /** @param {BaseLanguageClient} started */
    const defaults = (started) => (bound ??= started.createDefaultErrorHandler());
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
                void notify.warning(`Halvex: ${server} exited and has been started again.`, SHOW_OUTPUT).then(act);
                return { action, handled: true };
            }
            notRunning = `${server} exited too often and is not started again`;
            stoppedWhy = 'it exited too often';
            void notify.error(`Halvex: ${notRunning}.`, RESTART, SHOW_OUTPUT).then(act);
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

module.exports = { activate, clientOptions, stop, describe };
