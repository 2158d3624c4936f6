// @ts-check
'use strict';

// The desktop's entry: the client starts halvex-orders --lsp as a process,
// the program that halvex.serverPath names or the one in this package; every
// answer, conversions and annotated copies alike, is the server's.

const fs = require('fs');
const path = require('path');
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const halvex = require('./client');

/** @param {vscode.ExtensionContext} context */
function activate(context) {
    return halvex.activate(context, { launch: () => launch(context), programSetting: 'halvex.serverPath' });
}

/**
 * The client for the program that the settings name now, or why it cannot run.
 * @param {vscode.ExtensionContext} context
 * @returns {Promise<import('./client').Launched>}
 */
async function launch(context) {
    const program = serverProgram(context);
    const server = `the language server ${program}`;
    const unusable = await unusableProgram(program);
    if (unusable) {
        return { server, unusable };
    }
    // Only command and args: a transport would add an argument of its own.
    const client = new LanguageClient('halvex', 'Halvex', { command: program, args: ['--lsp'] },
        halvex.clientOptions(server));
    return { server, client };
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
        return `cannot be read: ${halvex.describe(error)}`;
    }
    return undefined;
}

module.exports = { activate, deactivate: halvex.stop };
