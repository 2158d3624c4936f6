#pragma once

// One client's session with the language server, whatever carries its
// bytes: the native program's standard input or a WebAssembly host's
// messages. It is fed the bytes as they arrive, writes its answers to out
// and its log to err, and ends at the exit notification or when out fails.

#include "JsonRpc.h"
#include "LspServer.h"
#include "MessageReader.h"
#include "ServerLog.h"
#include "Streams.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lsp {

class LspSession {
public:
    LspSession(streams::Output& out, streams::Output& err);
    LspSession(const LspSession&) = delete;
    LspSession& operator=(const LspSession&) = delete;

    // Reads bytes and answers every message they complete; nothing once ended.
    void Feed(std::string_view bytes);
    // For a host that hands over a message at a time: room for its body,
    // written in place, or nullptr past the limit; then the body written is
    // answered as a framed one.
    char* MessageRoom(std::size_t length) { return reader_.Room(length); }
    void FeedMessage(std::uint64_t length, Verbatim verbatim = {});
    // The input ended, or could not be read for why (logged where not empty).
    void InputEnded(std::string_view why = {});

    bool Ended() const { return ended_; }
    // 0 after a shutdown request, 1 without one or where out failed.
    int ExitStatus() const { return outFailed_ ? 1 : server_.ExitStatus(); }

private:
    void HandleRead();

    streams::Output& out_;
    RpcWriter writer_;
    ServerLog log_;
    LspServer server_;
    MessageReader reader_;
    bool ended_ = false;
    bool outFailed_ = false;
};

}  // namespace lsp
