// @ts-check
'use strict';

// Where the extension tells the user something: its notifications, each also
// written to the output "Halvex", which holds the server's log beside them,
// and the texts that other parts of VS Code render with links.

const vscode = require('vscode');

/** @type {vscode.LogOutputChannel | undefined} */
let output;

/**
 * The output "Halvex", made once, at activation: it is there to look in
 * even when no server has started.
 * @param {vscode.ExtensionContext} context
 */
function outputChannel(context) {
    if (!output) {
        output = vscode.window.createOutputChannel('Halvex', { log: true });
        context.subscriptions.push(output);
    }
    return output;
}

/**
 * The channel the client traces the protocol's messages to: the output
 * "Halvex", where halvex.trace.server alone says what is traced. The client
 * would trace only at the output's log level Trace, which the setting then
 * merely refines.
 * @param {vscode.ExtensionContext} context
 * @param {vscode.LogOutputChannel} channel
 * @returns {vscode.LogOutputChannel}
 */
function traceChannel(context, channel) {
    const level = () => (vscode.workspace.getConfiguration('halvex').get('trace.server', 'off') === 'off'
        ? vscode.LogLevel.Info : vscode.LogLevel.Trace);
    /** @type {vscode.EventEmitter<vscode.LogLevel>} */
    const changed = new vscode.EventEmitter();
    context.subscriptions.push(changed, vscode.workspace.onDidChangeConfiguration((change) => {
        if (change.affectsConfiguration('halvex.trace.server')) {
            changed.fire(level());
        }
    }));
    /** @type {Record<string, unknown>} */
    const own = {
        onDidChangeLogLevel: changed.event,
        trace: (/** @type {string} */ text) => channel.info(text),
    };
    return new Proxy(channel, {
        get: (target, name) => {
            if (name === 'logLevel') {
                return level();
            }
            if (typeof name === 'string' && name in own) {
                return own[name];
            }
            const value = Reflect.get(target, name);
            return typeof value === 'function' ? value.bind(target) : value;
        },
    });
}

/**
 * A line in the output.
 * @param {'info' | 'warn' | 'error'} level
 * @param {string} text
 */
function log(level, text) {
    output?.[level](text);
}

/**
 * text as VS Code must show it. A notification, an input box's messages and
 * the language status make a link of [label](target), and a command: target
 * runs at a click; the server's texts echo what was converted, which may
 * come from any file. A zero-width space between the halves leaves the text
 * as it reads.
 * @param {string} text
 */
function plain(text) {
    return text.replace(/\]\(/g, ']\u200b(');
}

/**
 * Every notification the extension shows, each message shown as it reads
 * and kept in the output; each resolves to the button chosen, if any.
 */
const notify = {
    /** @param {string} text @param {string[]} actions */
    info: (text, ...actions) => {
        log('info', text);
        return vscode.window.showInformationMessage(plain(text), ...actions);
    },
    /** @param {string} text @param {string[]} actions */
    warning: (text, ...actions) => {
        log('warn', text);
        return vscode.window.showWarningMessage(plain(text), ...actions);
    },
    /** @param {string} text @param {string[]} actions */
    error: (text, ...actions) => {
        log('error', text);
        return vscode.window.showErrorMessage(plain(text), ...actions);
    },
};

/** @param {unknown} error */
function describe(error) {
    return error instanceof Error ? error.message : String(error);
}

module.exports = { outputChannel, traceChannel, log, plain, notify, describe };
