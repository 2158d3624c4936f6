// Annotates a map script chosen or dropped on the page, with the program's
// own scan of halvex-orders --annotate: read and fed in chunks, the copy kept
// as the parts the scan hands back, so that memory stays flat. Nothing is
// sent anywhere.
import {callProgram, noBoxOpen} from "./program.js";

// Larger chunks cost fewer reads; memory stays a few of them, whatever the file.
const CHUNK_BYTES = 1 << 22;
const PREVIEW_BYTES = 1 << 14;
const PREVIEW_LINES = 20;

// war3map.j gives war3map.annotated.j; a name without an extension gets .annotated.
export function annotatedName(name) {
    const dot = name.lastIndexOf(".");
    return dot > 0 ? `${name.slice(0, dot)}.annotated${name.slice(dot)}` : `${name}.annotated`;
}

function firstLines(bytes) {
    const text = new TextDecoder().decode(bytes);
    return text.split(/\r\n|\r|\n/).slice(0, PREVIEW_LINES).join("\n");
}

export function startAnnotator() {
    const input = document.getElementById("script-file");
    const progress = document.getElementById("annotate-progress");
    const status = document.getElementById("annotate-status");
    const link = document.getElementById("annotate-download");
    const preview = document.getElementById("annotate-preview");
    let runs = 0;

    const annotate = async (file) => {
        const run = ++runs;
        if (link.href)
            URL.revokeObjectURL(link.href);
        link.removeAttribute("href");
        link.hidden = true;
        preview.hidden = true;
        progress.max = Math.max(file.size, 1);
        progress.value = 0;
        progress.hidden = file.size <= CHUNK_BYTES;
        status.textContent = `Annotating ${file.name}…`;
        performance.mark("halvex-annotate-start");

        await noBoxOpen();
        if (run !== runs)
            return;
        callProgram("annotate_start", file.name);
        const parts = [];
        const head = new Uint8Array(PREVIEW_BYTES);
        let headLength = 0;
        let tooFull = "";
        const keep = (part) => {
            parts.push(new Blob([part]));
            const taken = Math.min(part.length, PREVIEW_BYTES - headLength);
            head.set(part.subarray(0, taken), headLength);
            headLength += taken;
        };
        try {
            for (let offset = 0; offset < file.size; offset += CHUNK_BYTES) {
                const chunk = new Uint8Array(await file.slice(offset, offset + CHUNK_BYTES).arrayBuffer());
                await noBoxOpen();
                if (run !== runs)
                    return;
                keep(callProgram("annotate_feed", chunk));
                progress.value = Math.min(offset + CHUNK_BYTES, file.size);
            }
            await noBoxOpen();
            if (run !== runs)
                return;
            const end = callProgram("annotate_finish");
            keep(end.part);
            tooFull = end.tooFull;
        } catch (error) {
            if (run === runs) {
                progress.hidden = true;
                status.textContent = `${file.name}: the file could not be read (${error.name}); no copy was made`;
            }
            return;
        }

        performance.measure("halvex-annotate", "halvex-annotate-start");
        const name = annotatedName(file.name);
        link.href = URL.createObjectURL(new Blob(parts, {type: "text/plain"}));
        link.download = name;
        link.textContent = `Download ${name}`;
        link.hidden = false;
        preview.textContent = firstLines(head.subarray(0, headLength));
        preview.hidden = false;
        progress.hidden = true;
        status.textContent = tooFull === "" ? `${file.name} is annotated.` : `${file.name}: ${tooFull}`;
    };

    input.addEventListener("change", () => {
        if (input.files.length > 0)
            annotate(input.files[0]);
    });
    // A file dropped anywhere on the page is annotated, not opened in its place.
    document.addEventListener("dragover", (event) => {
        if (event.dataTransfer.types.includes("Files"))
            event.preventDefault();
    });
    document.addEventListener("drop", (event) => {
        if (!event.dataTransfer.types.includes("Files"))
            return;
        event.preventDefault();
        if (event.dataTransfer.files.length > 0 && !input.disabled)
            annotate(event.dataTransfer.files[0]);
    });
    input.disabled = false;
}
