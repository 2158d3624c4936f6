#include "LspServer.h"

#include "Commands.h"
#include "JsonMessage.h"
#include "OrderFeatures.h"
#include "Params.h"

#include <map>
#include <stdexcept>

namespace lsp {
namespace {

bool ValidId(const Json& id)
{
    return id.is_number_integer() || id.is_string();
}

std::string Shown(const Json& id)
{
    return id.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void LspServer::Message(MessageBody& body)
{
    ParsedBody parsed = ParseBody(body);
    queue_.push_back({std::move(parsed.json), parsed.error, std::move(parsed.why)});
}

void LspServer::BadFrame(std::string_view why)
{
    queue_.push_back({Json(), rpc::ParseError, std::string(why)});
}

void LspServer::TooLong(std::uint64_t length)
{
    queue_.push_back({Json(), rpc::InvalidRequest,
                      "a message of " + std::to_string(length) + " bytes, over the limit of " +
                          std::to_string(MessageReader::MaxContentLength) + "; skipped"});
}

// A cancellation reaches only a request read before it and not yet answered.
void LspServer::MarkCancelled()
{
    std::map<std::string, std::size_t> lastRequest;
    for (std::size_t k = 0; k < queue_.size(); ++k) {
        const Json& message = queue_[k].message;
        if (!message.is_object() || !message.contains("method"))
            continue;
        if (message.contains("id") && ValidId(message["id"])) {
            lastRequest[Shown(message["id"])] = k;
        } else if (message["method"] == "$/cancelRequest" && message.contains("params") &&
                   message["params"].is_object() && message["params"].contains("id")) {
            const auto found = lastRequest.find(Shown(message["params"]["id"]));
            if (found != lastRequest.end()) {
                queue_[found->second].cancelled = true;
                lastRequest.erase(found);
            }
        }
    }
}

void LspServer::HandleQueued()
{
    MarkCancelled();
    while (!queue_.empty() && !exited_) {
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        if (next.error != 0) {
            log_.Write("unreadable message: " + next.why);
            out_.Error(nullptr, next.error, next.why);
        } else if (next.cancelled) {
            out_.Error(next.message["id"], rpc::RequestCancelled, "cancelled");
        } else {
            Handle(next.message);
        }
    }
    queue_.clear();
}

void LspServer::Handle(Json& message)
{
    if (!message.is_object()) {
        out_.Error(nullptr, rpc::InvalidRequest, "a message is a JSON object");
        return;
    }
    const bool hasId = message.contains("id");
    const Json id = hasId && ValidId(message["id"]) ? message["id"] : Json();
    if (message.value("jsonrpc", Json()) != "2.0") {
        out_.Error(id, rpc::InvalidRequest, "not a JSON-RPC 2.0 message");
        return;
    }
    if (hasId && !ValidId(message["id"])) {
        out_.Error(nullptr, rpc::InvalidRequest, "an id is a number or a string");
        return;
    }
    if (!message.contains("method")) {
        if (hasId && (message.contains("result") || message.contains("error")))
            log_.Write("a response to no request of ours, id " + Shown(id));
        else
            out_.Error(id, rpc::InvalidRequest, "a message without a method");
        return;
    }
    const Json& method = message["method"];
    // Clients send a shutdown's absent params as null.
    if (!message.contains("params") || message["params"].is_null())
        message["params"] = Json::object();
    Json& params = message["params"];
    if (!method.is_string() || !(params.is_object() || params.is_array())) {
        if (hasId)
            out_.Error(id, rpc::InvalidRequest,
                       method.is_string() ? "params are an object or an array" : "a method is a string");
        else
            log_.Write("a notification with a wrong method or params");
        return;
    }
    if (hasId)
        Request(id, method.get<std::string>(), params);
    else
        Notification(method.get<std::string>(), params);
}

void LspServer::Request(const Json& id, const std::string& method, const Json& params)
{
    if (stage_ == Stage::Uninitialized && method != "initialize") {
        out_.Error(id, rpc::ServerNotInitialized, "the server has not been initialized");
        return;
    }
    if (stage_ == Stage::ShutDown) {
        out_.Error(id, rpc::InvalidRequest, "the server has been shut down");
        return;
    }
    try {
        if (method == "initialize") {
            if (stage_ != Stage::Uninitialized) {
                out_.Error(id, rpc::InvalidRequest, "initialize came twice");
                return;
            }
            out_.Result(id, Initialize(params));
            stage_ = Stage::Running;
        } else if (method == "shutdown") {
            stage_ = Stage::ShutDown;
            shutDown_ = true;
            out_.Result(id, nullptr);
        } else if (method == "textDocument/hover" || method == "textDocument/inlayHint" ||
                   method == "textDocument/completion" || method == "textDocument/codeAction") {
            out_.Result(id, Feature(method, params));
        } else if (method == "workspace/executeCommand") {
            out_.Result(id, ExecuteCommand(documents_, encoding_, params));
        } else {
            out_.Error(id, rpc::MethodNotFound, "no method " + method);
        }
    } catch (const RequestError& e) {
        out_.Error(id, e.Code(), e.what());
    } catch (const std::exception& e) {
        out_.Error(id, rpc::InvalidParams, std::string("wrong params for ") + method + ": " + e.what());
    }
}

void LspServer::Notification(const std::string& method, Json& params)
{
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (stage_ != Stage::Running) {
        log_.Write(method + " before initialize or after shutdown, ignored");
        return;
    }
    try {
        if (method == "textDocument/didOpen")
            DidOpen(params);
        else if (method == "textDocument/didChange")
            DidChange(params);
        else if (method == "textDocument/didClose")
            DidClose(params);
        else if (method != "initialized" && !method.starts_with("$/"))
            log_.Write("no notification " + method + ", ignored");
    } catch (const std::exception& e) {
        log_.Write("wrong params for " + method + ", ignored: " + e.what());
    }
}

Json LspServer::Initialize(const Json& params)
{
    const Json encodings = params.value("/capabilities/general/positionEncodings"_json_pointer, Json::array());
    encoding_ = PositionEncoding::Utf16;
    if (encodings.is_array()) {
        for (const Json& offered : encodings) {
            if (offered == "utf-8")
                encoding_ = PositionEncoding::Utf8;
        }
    }
    return {
        {"capabilities",
         {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
          {"hoverProvider", true},
          {"inlayHintProvider", true},
          {"completionProvider", {{"triggerCharacters", {"\""}}}},
          {"codeActionProvider", {{"codeActionKinds", {"quickfix", "refactor.rewrite"}}}},
          {"executeCommandProvider", {{"commands", {ConvertCommandName, AnnotateCommandName}}}},
          // Halvex's own client may then frame a long text unescaped, its
          // place in the body given by a Halvex-Verbatim header.
          {"experimental", {{"halvexVerbatim", true}}}}},
        {"serverInfo", {{"name", "halvex-orders"}, {"version", HALVEX_VERSION}}},
    };
}

void LspServer::DidOpen(Json& params)
{
    Json& item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    const std::int64_t version = VersionParam(item, 0);
    std::string text = std::move(item.at("text").get_ref<std::string&>());
    const std::size_t size = text.size();
    if (const Document* document =
            documents_.Open(uri, item.value("languageId", ""), version, std::move(text)))
        Publish(uri, *document);
    else
        Dropped(uri, "opening " + uri + " (" + std::to_string(size) + " bytes)");
}

void LspServer::DidChange(Json& params)
{
    Document* document = Opened(params, "textDocument/didChange");
    if (!document)
        return;
    const std::string uri = params["textDocument"]["uri"].get<std::string>();
    // Read before any edit: a wrong version leaves the document as it was.
    const std::int64_t version = VersionParam(params["textDocument"], document->version);
    for (Json& change : params.at("contentChanges")) {
        Change read{std::nullopt, std::move(change.at("text").get_ref<std::string&>())};
        if (change.contains("range"))
            read.range = RangeParam(change["range"]);
        if (!documents_.Apply(uri, std::move(read), encoding_)) {
            Dropped(uri, "an edit of " + uri);
            return;
        }
    }
    document->version = version;
    Publish(uri, *document);
}

// The client is told, and the document's diagnostics are taken back: it is no longer open.
void LspServer::Dropped(const std::string& uri, const std::string& what)
{
    const std::string message = what + " would take the open documents past " +
                                std::to_string(Documents::MaxTotalBytes) + " bytes; " + uri + " is closed";
    log_.Write(message);
    out_.Notify("window/showMessage", {{"type", 1}, {"message", message}});
    out_.Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}});
}

void LspServer::DidClose(const Json& params)
{
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    if (!documents_.Close(uri)) {
        log_.Write("textDocument/didClose for " + uri + ", which is not open; ignored");
        return;
    }
    out_.Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}});
}

void LspServer::Publish(const std::string& uri, const Document& document)
{
    out_.Notify("textDocument/publishDiagnostics", {{"uri", uri},
                                                    {"version", document.version},
                                                    {"diagnostics", Diagnostics({document, encoding_})}});
}

// A request about a document that is not open gets nothing to show.
Json LspServer::Feature(const std::string& method, const Json& params)
{
    const Document* document = Opened(params, method.c_str());
    const bool many = method == "textDocument/inlayHint" || method == "textDocument/completion" ||
                      method == "textDocument/codeAction";
    if (!document)
        return many ? Json::array() : Json();
    const View view{*document, encoding_};
    if (method == "textDocument/hover")
        return Hover(view, PositionParam(params.at("position")));
    if (method == "textDocument/completion")
        return Completion(view, PositionParam(params.at("position")));
    const Range range = RangeParam(params.at("range"));
    if (method == "textDocument/inlayHint")
        return InlayHints(view, range.start, range.end);
    return CodeActions(view, params["textDocument"]["uri"].get<std::string>(), range.start, range.end);
}

Document* LspServer::Opened(const Json& params, const char* method)
{
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    Document* document = documents_.Find(uri);
    if (!document)
        log_.Write(std::string(method) + " for " + uri + ", which is not open; ignored");
    return document;
}

}  // namespace lsp
