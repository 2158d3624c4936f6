// The language server as a WebAssembly module, driven by a host (a Web
// Worker, or Node.js): the host copies the bytes that arrive into the
// module's input and feeds them to the session, and is handed what the
// session writes on descriptors 1 and 2 through its own fd_write. Nothing
// waits inside the module.

#include "LspSession.h"
#include "Streams.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

constexpr std::size_t InputSize = 1 << 16;
char input[InputSize];

lsp::LspSession& Session()
{
    static streams::Output out(1);
    static streams::Output err(2);
    static lsp::LspSession session(out, err);
    return session;
}

}  // namespace

extern "C" {

// Where the host puts what arrived, at most halvex_lsp_input_size() bytes at a time.
char* halvex_lsp_input()
{
    return input;
}

std::size_t halvex_lsp_input_size()
{
    return InputSize;
}

// Handles size bytes at halvex_lsp_input(): -1 while the session goes on,
// else its exit status.
int halvex_lsp_feed(std::size_t size)
{
    lsp::LspSession& session = Session();
    session.Feed(std::string_view(input, std::min(size, InputSize)));
    return session.Ended() ? session.ExitStatus() : -1;
}

// The input has ended: the session's exit status.
int halvex_lsp_end()
{
    lsp::LspSession& session = Session();
    session.InputEnded();
    return session.ExitStatus();
}

}  // extern "C"
