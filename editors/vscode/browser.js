// @ts-check
'use strict';

// The browser's entry (VS Code for the Web, and any web worker extension
// host): the same client and commands as on the desktop, with the server
// built to WebAssembly in a Worker of the extension's own, since no program
// can be started there.

const vscode = require('vscode');
const {
    BrowserMessageReader, BrowserMessageWriter, LanguageClient, State,
} = require('vscode-languageclient/browser');
const halvex = require('./client');

const SERVER = 'the language server halvex-orders-server.wasm';

/** @param {vscode.ExtensionContext} context */
function activate(context) {
    return halvex.activate(context, { launch: async () => ({ server: SERVER, client: workerClient(context) }) });
}

/**
 * A client whose every start runs the server in a Worker of its own.
 * @param {vscode.ExtensionContext} context
 */
function workerClient(context) {
    /** @type {{ worker: Worker, address: string } | undefined} */
    let running;
    // The client never ends a worker itself: each start and each stop does.
    const end = () => {
        if (running) {
            running.worker.terminate();
            URL.revokeObjectURL(running.address);
            running = undefined;
        }
    };
    // The transports, not the worker: the client takes a worker for one only
    // if it is an instance of the Worker it sees, and VS Code's host gives an
    // extension a Worker of its own making.
    const client = new LanguageClient('halvex', 'Halvex', async () => {
        end();
        running = await startWorker(context.extensionUri);
        return { reader: new WorkerReader(running.worker), writer: new BrowserMessageWriter(running.worker) };
    }, halvex.clientOptions(SERVER));
    client.onDidChangeState(({ newState }) => {
        if (newState === State.Stopped) {
            end();
        }
    });
    return client;
}

/**
 * The worker's posts as the client's messages, but for the last one a worker
 * posts once its server's session has ended, which closes the reader as a
 * server's exit closes its pipe: the client then restarts it, within its
 * bound, or says why not, where without it every request would wait for ever.
 */
class WorkerReader extends BrowserMessageReader {
    /** @param {Worker} worker */
    constructor(worker) {
        super(worker);
        worker.addEventListener('message', (event) => {
            if (ends(event.data)) {
                this.fireClose();
            }
        });
    }

    /** @param {import('vscode-languageclient/browser').DataCallback} callback */
    listen(callback) {
        return super.listen((data) => {
            if (!ends(data)) {
                callback(data);
            }
        });
    }
}

/** @param {unknown} data */
function ends(data) {
    return typeof data === 'object' && data !== null && 'halvexEnded' in data;
}

/**
 * A Worker running the server, handed the module's bytes as its first
 * message. VS Code starts no Worker from an extension's own address, and
 * the module cannot fetch itself from a blob: address: both are read here.
 * @param {vscode.Uri} extension
 */
async function startWorker(extension) {
    /** @param {string} name */
    const read = (name) => vscode.workspace.fs.readFile(vscode.Uri.joinPath(extension, 'server', name));
    const [script, wasm] = await Promise.all([read('lsp-worker.js'), read('halvex-orders-server.wasm')]);
    // Never a SharedArrayBuffer's bytes: the web worker host has none.
    const bytes = /** @type {Uint8Array<ArrayBuffer>} */ (script);
    const address = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
    const worker = new Worker(address, { name: 'halvex-orders --lsp' });
    // The bytes as read, which may be a view into a larger buffer: copied, not transferred.
    worker.postMessage({ wasm });
    return { worker, address };
}

module.exports = { activate, deactivate: halvex.stop };
