/*
 * Passes input to the reader, whose finished messages the server collects, then has the server
 * handle that batch and checks the output; once the session has ended, further input is dropped.
 */
#include "LspSession.h"

#include <string>

namespace lsp {

LspSession::LspSession(streams::Output& out, streams::Output& err)
    : out_(out), writer_(out), log_(err), server_(writer_, log_), reader_(server_)
{
}

void LspSession::Feed(std::string_view bytes)
{
    if (ended_)
        return;
    reader_.Feed(bytes);
    HandleRead();
}

void LspSession::FeedMessage(std::uint64_t length, Verbatim verbatim)
{
    if (ended_)
        return;
    reader_.Written(length, verbatim);
    HandleRead();
}

void LspSession::HandleRead()
{
    server_.HandleQueued();
    if (out_.Failed()) {
        // A failed output outranks the exit notification: ExitStatus is then 1 even after a
        // shutdown request.
        log_.Write("cannot write standard output: " + streams::LastErrorText());
        outFailed_ = true;
    }
    ended_ = server_.Exited() || outFailed_;
}

void LspSession::InputEnded(std::string_view why)
{
    if (ended_)
        return;
    if (!why.empty())
        log_.Write(why);
    ended_ = true;
}

}  // namespace lsp
