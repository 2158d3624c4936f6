// The language server as a WebAssembly module, driven by a host: Node.js
// puts the bytes that arrive on standard input into the module's input and
// feeds them to the session; a Web Worker, which is handed messages, writes
// each one's body into the session's room for it. Either is handed what the
// session writes on descriptors 1 and 2 through its own fd_write. Nothing
// waits inside the module.

#include "LspSession.h"
#include "Streams.h"
#include "WarmUp.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

// What a read of standard input hands over at a time; a larger one takes
// more, given back after it.
constexpr std::size_t KeptInput = 1 << 16;
std::string input(KeptInput, '\0');

lsp::LspSession& Session()
{
    static streams::Output out(1);
    static streams::Output err(2);
    static lsp::LspSession session(out, err);
    return session;
}

}  // namespace

extern "C" {

// Room for size bytes of input, where the host writes what arrived; a
// larger room keeps what the smaller one held. The address moves with each
// call.
char* halvex_lsp_input(std::size_t size)
{
    if (size > input.size())
        input.resize(size);
    else if (size <= KeptInput && input.size() > KeptInput)
        input = std::string(KeptInput, '\0');
    return input.data();
}

// Handles the size bytes of input from from: -1 while the session goes on,
// else its exit status.
int halvex_lsp_feed(std::size_t from, std::size_t size)
{
    lsp::LspSession& session = Session();
    from = std::min(from, input.size());
    session.Feed(std::string_view(input).substr(from, size));
    return session.Ended() ? session.ExitStatus() : -1;
}

// For a host that hands over a message at a time, unframed: room for its
// body of size bytes, where the host writes it (a larger room keeps what the
// smaller one held; the address moves with each call), or null past the
// limit of a message.
char* halvex_lsp_message_room(std::size_t size)
{
    return Session().MessageRoom(size);
}

// Handles the body of size bytes written in the room, as halvex_lsp_feed
// does a framed one. It may hold a string's bytes as they stand, unescaped,
// verbatimLength of them from verbatimOffset (0 for none).
int halvex_lsp_feed_message(std::size_t size, std::size_t verbatimOffset, std::size_t verbatimLength)
{
    lsp::LspSession& session = Session();
    session.FeedMessage(size, {verbatimOffset, verbatimLength});
    return session.Ended() ? session.ExitStatus() : -1;
}

// Runs the module's own session before the host's, which is not yet fed:
// the host calls it where it has time to spare, before the editor's first
// script.
void halvex_lsp_warm_up()
{
    lsp::WarmUp();
}

// The input has ended: the session's exit status.
int halvex_lsp_end()
{
    lsp::LspSession& session = Session();
    session.InputEnded();
    return session.ExitStatus();
}

}  // extern "C"
