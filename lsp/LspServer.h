#pragma once

// halvex-orders --lsp: the language server's life cycle and its dispatch of
// messages. Messages are handled in the order they came; a request that a
// $/cancelRequest read in the same batch names is answered RequestCancelled.

#include "Documents.h"
#include "JsonRpc.h"
#include "MessageReader.h"
#include "ServerLog.h"

#include <deque>
#include <string>

namespace lsp {

class LspServer : public MessageSink {
public:
    LspServer(RpcWriter& out, ServerLog& log) : out_(out), log_(log) {}

    void Message(MessageBody body) override;
    void BadFrame(std::string_view why) override;
    void TooLong(std::uint64_t length) override;

    // Handles what the reader handed over since the last call.
    void HandleQueued();

    bool Exited() const { return exited_; }
    // 0 after a shutdown request, 1 without one.
    int ExitStatus() const { return shutDown_ ? 0 : 1; }

private:
    struct Queued {
        Json message;
        int error = 0;  // a message that could not be read: the error to answer
        std::string why;
        bool cancelled = false;
    };
    enum class Stage { Uninitialized, Running, ShutDown };

    void Handle(Json& message);
    void Request(const Json& id, const std::string& method, const Json& params);
    void Notification(const std::string& method, Json& params);
    void MarkCancelled();

    Json Initialize(const Json& params);
    void DidOpen(Json& params);
    void DidChange(Json& params);
    void DidClose(const Json& params);
    void Dropped(const std::string& uri, const std::string& what);
    Document* Opened(const Json& params, const char* method);
    void Publish(const std::string& uri, const Document& document);
    Json Feature(const std::string& method, const Json& params);

    RpcWriter& out_;
    ServerLog& log_;
    std::deque<Queued> queue_;
    Stage stage_ = Stage::Uninitialized;
    bool shutDown_ = false;
    bool exited_ = false;
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    Documents documents_;
};

}  // namespace lsp
