// @ts-check
'use strict';

// A file system of one folder, /scripts, holding the files packed in this
// extension's files/ folder, read once and kept in memory from then on, and
// served under halvex-scratch:. A browser-only extension, as github.dev's
// own file system is: it runs in the web worker host and reads no disk.

const vscode = require('vscode');

const SCHEME = 'halvex-scratch';
const FOLDER = '/scripts';

/** @param {vscode.ExtensionContext} context */
async function activate(context) {
    const packed = vscode.Uri.joinPath(context.extensionUri, 'files');
    /** @type {Map<string, { data: Uint8Array, mtime: number }>} */
    const files = new Map();
    for (const [name] of await vscode.workspace.fs.readDirectory(packed)) {
        files.set(`${FOLDER}/${name}`, { data: await vscode.workspace.fs.readFile(vscode.Uri.joinPath(packed, name)), mtime: Date.now() });
    }
    /** @type {vscode.EventEmitter<vscode.FileChangeEvent[]>} */
    const changed = new vscode.EventEmitter();
    /** @param {vscode.Uri} uri */
    const file = (uri) => {
        const found = files.get(uri.path);
        if (!found) {
            throw vscode.FileSystemError.FileNotFound(uri);
        }
        return found;
    };
    /** @type {vscode.FileSystemProvider} */
    const provider = {
        onDidChangeFile: changed.event,
        watch: () => new vscode.Disposable(() => undefined),
        stat: (uri) => {
            if (uri.path === FOLDER || uri.path === '/') {
                return { type: vscode.FileType.Directory, ctime: 0, mtime: 0, size: 0 };
            }
            const { data, mtime } = file(uri);
            return { type: vscode.FileType.File, ctime: 0, mtime, size: data.length };
        },
        readDirectory: (uri) => uri.path === '/'
            ? [[FOLDER.slice(1), vscode.FileType.Directory]]
            : [...files.keys()].map((path) => [path.slice(FOLDER.length + 1), vscode.FileType.File]),
        readFile: (uri) => file(uri).data,
        writeFile: (uri, data) => {
            files.set(uri.path, { data, mtime: Date.now() });
            changed.fire([{ type: vscode.FileChangeType.Changed, uri }]);
        },
        createDirectory: (uri) => {
            throw vscode.FileSystemError.NoPermissions(uri);
        },
        delete: (uri) => {
            throw vscode.FileSystemError.NoPermissions(uri);
        },
        rename: (uri) => {
            throw vscode.FileSystemError.NoPermissions(uri);
        },
    };
    context.subscriptions.push(vscode.workspace.registerFileSystemProvider(SCHEME, provider, { isCaseSensitive: true }));
}

module.exports = { activate };
