#pragma once

// A session of the module's own, run once before the host's: V8 runs each
// function's first call in its baseline code to the end, and the first open
// of a big script is one call through the server's busiest loops. After a
// session that opens a script of each language and asks what an editor
// asks, those loops are optimised by the time the editor's script comes.

namespace lsp {

// What the session writes goes to WarmUpDescriptor, which the host output
// drops.
inline constexpr int WarmUpDescriptor = 3;

void WarmUp();

}  // namespace lsp
