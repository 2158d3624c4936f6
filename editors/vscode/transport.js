// @ts-check
'use strict';

// The desktop client's writing to its server's standard input: as
// vscode-languageclient's own, except that once the server has said that it
// reads them (experimental.halvexVerbatim in its capabilities), a long text
// goes unescaped, its place in the body given by a Halvex-Verbatim header.
// Encoding a large script as JSON and its JSON as UTF-8 took most of the
// client's part of the script's open; another server is sent plain JSON.

const { LanguageClient, StreamMessageWriter } = require('vscode-languageclient/node');
const { pieces } = require('./VerbatimText');

class VerbatimWriter extends StreamMessageWriter {
    /**
     * @param {NodeJS.WritableStream} stream
     * @param {() => boolean} accepted whether the server has said it reads such bodies
     */
    constructor(stream, accepted) {
        super(stream);
        this.stream = stream;
        this.accepted = accepted;
        /** @type {Promise<void>} */
        this.last = Promise.resolve();
        this.errors = 0;
    }

    /**
     * In the order given, whichever way each goes.
     * @param {import('vscode-languageclient').Message} message
     */
    write(message) {
        const written = this.last.then(() => this.writeOne(message));
        this.last = written.catch(() => undefined);
        return written;
    }

    /** @param {import('vscode-languageclient').Message} message */
    async writeOne(message) {
        const split = this.accepted() ? pieces(message) : null;
        if (split === null) {
            return super.write(message);
        }
        const [before, text, after] = split.map((piece) => Buffer.from(piece, 'utf8'));
        const header = `Content-Length: ${before.length + text.length + after.length}\r\n` +
            `Halvex-Verbatim: ${before.length} ${text.length}\r\n\r\n`;
        try {
            await new Promise((resolve, reject) => {
                this.stream.write(header, 'ascii');
                this.stream.write(before);
                this.stream.write(text);
                this.stream.write(after, (error) => (error ? reject(error) : resolve(undefined)));
            });
        } catch (error) {
            this.fireError(error, message, ++this.errors);
            throw error;
        }
    }
}

/** vscode-languageclient's client of a server process, writing to it as above. */
class VerbatimClient extends LanguageClient {
    /** @param {string} encoding */
    async createMessageTransports(encoding) {
        const transports = await super.createMessageTransports(encoding);
        const input = this.serverProcess?.stdin;
        if (!input) {
            return transports;
        }
        transports.writer.dispose();
        const accepted = () => this.initializeResult?.capabilities.experimental?.halvexVerbatim === true;
        return { ...transports, writer: new VerbatimWriter(input, accepted) };
    }
}

module.exports = { VerbatimClient };
