// @ts-check
'use strict';

// The desktop's entry: the client starts the language server as a process;
// every answer, conversions and annotated copies alike, is the server's. The
// server is halvex-orders --lsp, the one halvex.serverPath names or this
// package's own; the package for platforms with none of its own carries the
// server built to WebAssembly, which the extension host's own Node.js runs.

const fs = require('fs');
const path = require('path');
const vscode = require('vscode');
const halvex = require('./client');
const { VerbatimClient } = require('./transport');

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
    const configured = vscode.workspace.getConfiguration('halvex').get('serverPath', '');
    const script = path.join(context.extensionPath, 'server', 'lsp-node.js');
    if (!configured && fs.existsSync(script)) {
        const server = `the language server ${script}`;
        // No shell: the extension host's binary is Node.js with this variable, Electron's or not.
        const executable = {
            command: process.execPath,
            args: [script, '--lsp'],
            options: { env: { ...process.env, ELECTRON_RUN_AS_NODE: '1' } },
        };
        return { server, client: new VerbatimClient('halvex', 'Halvex', executable, halvex.clientOptions(server)) };
    }
    const program = configured || packagedProgram(context);
    const server = `the language server ${program}`;
    const unusable = await unusableProgram(program);
    if (unusable) {
        return { server, unusable };
    }
    // Only command and args: a transport would add an argument of its own.
    const executable = { command: program, args: ['--lsp'] };
    return { server, client: new VerbatimClient('halvex', 'Halvex', executable, halvex.clientOptions(server)) };
}

/**
 * The program in this package. The user's setting, halvex.serverPath, is
 * machine-scoped: a workspace cannot choose what runs.
 * @param {vscode.ExtensionContext} context
 */
function packagedProgram(context) {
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
