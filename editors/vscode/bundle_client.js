// Bundles each of the staged client's two entries with its npm packages
// into the one file that the manifest names, so that the extension host
// loads one file instead of a couple of hundred, and writes those packages'
// licences beside them: their terms ask that the notices go with every copy
// of the code.
// Usage: node bundle_client.js STAGE (with its npm packages installed)
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const stage = path.resolve(process.argv[2]);
const esbuild = require(path.join(stage, 'node_modules/esbuild'));

const ENTRIES = [
    // main: the Node of VS Code 1.91's extension host (Electron 29), the oldest VS Code the manifest admits.
    { entry: 'desktop.js', platform: 'node', target: 'node20.9' },
    // browser: a web worker extension host, in the browsers of VS Code 1.91's time.
    { entry: 'browser.js', platform: 'browser', target: 'es2022' },
];
for (const { entry, platform, target } of ENTRIES) {
    // Paths in the bundle are relative to the stage, so that it is the same
    // wherever the build folder is.
    const result = esbuild.buildSync({
        absWorkingDir: stage,
        entryPoints: [entry],
        outfile: `dist/${entry}`,
        bundle: true,
        platform,
        format: 'cjs',
        target,
        // Each extension gets it from the extension host.
        external: ['vscode'],
        // Not minified: a stack trace in the extension host's log then names the
        // package file and function it passed through, for some 40 KB more in
        // the package and the same time to load.
        minify: false,
        logLevel: 'warning',
    });
    if (result.warnings.length > 0) {
        console.error(`bundle_client.js: esbuild warned on ${entry}, and a warning fails the build`);
        process.exit(1);
    }
}

const lock = JSON.parse(fs.readFileSync(path.join(stage, 'package-lock.json'), 'utf8'));
const notices = [];
for (const [folder, entry] of Object.entries(lock.packages)) {
    if (!folder || entry.dev) {
        continue;
    }
    const root = path.join(stage, folder);
    const texts = fs.readdirSync(root).filter((name) => /^(licen[cs]e|notice|thirdpartynotices)/i.test(name)).sort();
    if (texts.length === 0) {
        console.error(`bundle_client.js: ${folder} has no licence file to go with its code`);
        process.exit(1);
    }
    const name = folder.slice(folder.lastIndexOf('node_modules/') + 'node_modules/'.length);
    const heading = `${name} ${entry.version} (${entry.license})`;
    notices.push([heading, ...texts.map((text) => fs.readFileSync(path.join(root, text), 'utf8').trim())].join('\n\n'));
}
fs.writeFileSync(path.join(stage, 'dist/third-party-notices.txt'),
    `The extension's client holds these npm packages.\n\n${notices.join(`\n\n${'='.repeat(72)}\n\n`)}\n`);
