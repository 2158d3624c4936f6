// The JASS grammar as VS Code reads it: vscode-textmate with Oniguruma, over
// a small script, each token kind with the scope that themes colour.
// Usage: node grammar_test.js STAGE (the staged extension, with its npm packages)
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const stage = path.resolve(process.argv[2]);
const modules = path.join(stage, 'node_modules');
const vsctm = require(path.join(modules, 'vscode-textmate'));
const oniguruma = require(path.join(modules, 'vscode-oniguruma'));

// Line (from 1), the token's text, and the scope it must carry.
const CASES = [
    [1, '//!', 'punctuation.definition.directive.jass'],
    [1, 'import', 'keyword.control.directive.jass'],
    [1, ' "orders.j"', 'meta.preprocessor.jass'],
    [2, ' A comment holds no number: 851983', 'comment.line.double-slash.jass'],
    [3, '/*', 'punctuation.definition.comment.begin.jass'],
    [4, '   still one at 0xd000f ', 'comment.block.jass'],
    [5, 'globals', 'keyword.other.jass'],
    [6, 'constant', 'keyword.other.jass'],
    [6, 'integer', 'storage.type.jass'],
    [6, '851983', 'constant.numeric.integer.decimal.jass'],
    [7, 'array', 'keyword.other.jass'],
    [10, 'native', 'keyword.other.jass'],
    [10, 'GetIssuedOrderId', 'entity.name.function.jass'],
    [10, 'nothing', 'storage.type.jass'],
    [12, 'OnOrder', 'entity.name.function.jass'],
    [12, 'takes', 'keyword.other.jass'],
    [12, 'real', 'storage.type.jass'],
    [12, 'boolean', 'storage.type.jass'],
    [13, 'local', 'keyword.other.jass'],
    [13, 'GetIssuedOrderId', 'entity.name.function.jass'],
    [14, 'say ', 'string.quoted.double.jass'],
    [14, '\\"', 'constant.character.escape.jass'],
    [14, '\\n', 'constant.character.escape.jass'],
    [15, 'set', 'keyword.control.jass'],
    [15, '0', 'constant.numeric.integer.decimal.jass'],
    [15, '0xD000F', 'constant.numeric.integer.hexadecimal.jass'],
    [15, '0X1f', 'constant.numeric.integer.hexadecimal.jass'],
    [15, '$ff', 'constant.numeric.integer.hexadecimal.jass'],
    [15, '017', 'constant.numeric.integer.octal.jass'],
    [15, '1.5', 'constant.numeric.float.jass'],
    [15, '.5', 'constant.numeric.float.jass'],
    [15, '2.', 'constant.numeric.float.jass'],
    [15, '+', 'keyword.operator.jass'],
    [16, 'call', 'keyword.control.jass'],
    [16, 'IssueImmediateOrderById', 'entity.name.function.jass'],
    [16, 'A000', 'constant.numeric.rawcode.jass'],
    [16, ' smart', 'comment.line.double-slash.jass'],
    [17, 'if', 'keyword.control.jass'],
    [17, '==', 'keyword.operator.jass'],
    [17, 'and', 'keyword.operator.logical.jass'],
    [17, 'not', 'keyword.operator.logical.jass'],
    [17, 'then', 'keyword.control.jass'],
    [18, 'true', 'constant.language.jass'],
    [20, 'null', 'constant.language.jass'],
    [20, 'or', 'keyword.operator.logical.jass'],
    [21, 'endfunction', 'keyword.other.jass'],
    [23, 'library', 'keyword.other.vjass.jass'],
    [23, 'requires', 'keyword.other.vjass.jass'],
    // A rawcode left open while typing ends with its line.
    [27, 'A0', 'constant.numeric.rawcode.jass'],
    [28, 'call', 'keyword.control.jass'],
    [28, '851983', 'constant.numeric.integer.decimal.jass'],
    [29, 'endfunction', 'keyword.other.jass'],
];

// Text that must carry no scope but the file's: names, digits inside them.
const PLAIN = [
    [7, 'orders'],
    [12, 'unit u'],
    [20, 'unit1'],
];

async function tokenize() {
    const wasm = fs.readFileSync(path.join(modules, 'vscode-oniguruma/release/onig.wasm'));
    await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
    const grammarPath = path.join(stage, 'syntaxes/jass.tmLanguage.json');
    const registry = new vsctm.Registry({
        onigLib: Promise.resolve({
            createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
            createOnigString: (text) => new oniguruma.OnigString(text),
        }),
        loadGrammar: async (scope) =>
            scope === 'source.jass' ? vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath) : null,
    });
    const grammar = await registry.loadGrammar('source.jass');
    const lines = fs.readFileSync(path.join(__dirname, 'grammar-sample.j'), 'utf8').split('\n');
    let state = vsctm.INITIAL;
    return lines.map((line) => {
        const result = grammar.tokenizeLine(line, state);
        state = result.ruleStack;
        return result.tokens.map((token) => ({
            start: token.startIndex,
            end: token.endIndex,
            text: line.slice(token.startIndex, token.endIndex),
            scopes: token.scopes,
        }));
    });
}

test('each token kind has its scope', async () => {
    const lines = await tokenize();
    const wrong = [];
    for (const [line, text, scope] of CASES) {
        const found = lines[line - 1].filter((token) => token.text === text);
        if (!found.some((token) => token.scopes.includes(scope))) {
            wrong.push(`line ${line} ${JSON.stringify(text)}: wanted ${scope}, got ` +
                (found.length ? found.map((token) => token.scopes.join(' ')).join(' | ') : 'no such token'));
        }
    }
    for (const [line, text] of PLAIN) {
        const tokens = lines[line - 1];
        const start = tokens.map((token) => token.text).join('').indexOf(text);
        const end = start + text.length;
        const scoped = tokens.filter((token) => token.start < end && token.end > start &&
                                                token.scopes.join(' ') !== 'source.jass');
        if (start < 0 || scoped.length) {
            wrong.push(`line ${line} ${JSON.stringify(text)}: wanted source.jass alone, got ` +
                (start < 0 ? 'no such text' : scoped.map((token) => `${token.text}: ${token.scopes.join(' ')}`)));
        }
    }
    assert.deepStrictEqual(wrong, []);
});
