#pragma once

// halvex-orders --lsp: a session of the language server on standard input
// and output.

#include "Streams.h"

namespace lsp {

// Serves the protocol on standard input and output until exit or the input's
// end; the exit status.
int ServeLanguageServer(streams::Output& out, streams::Output& err);

}  // namespace lsp
