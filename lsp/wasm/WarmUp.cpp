#include "WarmUp.h"

#include "JsonRpc.h"
#include "LspSession.h"
#include "OrderData.h"
#include "Streams.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace lsp {
namespace {

// Enough lines that every busy loop spends V8's budget for optimising it,
// and few enough that the baseline code runs them in some milliseconds.
constexpr int Blocks = 800;

// How a script of each language writes the lines below.
struct Dialect {
    const char* language;
    const char* uri;
    const char* opens;      // after the function's name
    const char* local;      // before u
    const char* call;       // before a call
    const char* assign;     // before an assignment
    const char* comment;
    const char* quoted;     // a string with escapes, before the order string
    const char* closes;
    int inString;           // a character on line 3 inside the order string
};

constexpr Dialect Jass = {"jass", "halvex-warm-up:/war3map.j", " takes nothing returns nothing", "local unit ",
                          "call ", "set ", "//", "\"a \\\"quoted\\\" \\t C:\\\\maps ", "endfunction", 34};
constexpr Dialect Lua = {"lua", "halvex-warm-up:/war3map.lua", "()", "local ", "", "", "--",
                         "'a \\'quoted\\' \\t C:\\\\maps ", "end", 29};

// A map script's usual lines: orders by identifier and by string, one of
// them misspelt now and then, comments, strings with escapes, line ends of
// both kinds.
std::string Script(const Dialect& dialect)
{
    std::string script;
    for (int k = 0; k < Blocks; ++k) {
        const orders::Order& order = orders::Orders[static_cast<std::size_t>(k) % orders::Orders.size()];
        const std::string id = std::to_string(order.id);
        const std::string str = k % 16 == 0 ? std::string(order.str) + "x" : std::string(order.str);
        const std::string end = k % 8 == 0 ? "\r\n" : "\n";
        const std::string in = std::string("    ") + dialect.call;
        script += "function Warm_" + std::to_string(k) + dialect.opens + end;
        script += std::string("    ") + dialect.local + "u = GetTriggerUnit() " + dialect.comment + " order " + id + end;
        script += in + "IssueImmediateOrderById(u, " + id + ")" + end;
        script += in + "IssueImmediateOrder(u, \"" + str + "\")" + end;
        script += in + "DisplayTextToForce(GetPlayersAll(), " + dialect.quoted + str + dialect.quoted[0] + ")" + end;
        script += std::string("    ") + dialect.assign + "udg_Real[i] = udg_Real[i] + 443.77" + end;
        script += dialect.closes + end;
    }
    return script;
}

Json Notification(const char* method, Json params)
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

Json Request(int id, const char* method, Json params)
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// Fed as Node's host feeds messages: framed, as bytes.
void Send(LspSession& session, const Json& message)
{
    const std::string body = message.dump();
    session.Feed("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

// Fed as the Worker feeds a long text: the body written into the session's
// room with the text in it as it stands, around an empty one's quotes.
void SendVerbatim(LspSession& session, const Json& message, std::string_view text)
{
    const std::string around = message.dump();
    const std::size_t from = around.find("\"text\":\"\"") + 8;
    std::string body = around.substr(0, from);
    body += text;
    body += around.substr(from);
    std::copy(body.begin(), body.end(), session.MessageRoom(body.size()));
    session.FeedMessage(body.size(), {from, text.size()});
}

// What an editor sends about a script it opens, edits and closes; its text
// verbatim, as the Worker hands a long one over, or escaped in JSON, as an
// editor other than Halvex's sends it through Node's host.
void EditScript(LspSession& session, int& id, const Dialect& dialect, bool verbatim)
{
    const Json document = {{"uri", dialect.uri}};
    const Json at = {{"textDocument", document}, {"position", {{"line", 3}, {"character", dialect.inString}}}};
    Json opened = Notification("textDocument/didOpen", {{"textDocument",
        {{"uri", dialect.uri}, {"languageId", dialect.language}, {"version", 1}, {"text", ""}}}});
    if (verbatim) {
        SendVerbatim(session, opened, Script(dialect));
    } else {
        opened["params"]["textDocument"]["text"] = Script(dialect);
        Send(session, opened);
    }
    Send(session, Request(++id, "textDocument/hover", at));
    Send(session, Request(++id, "textDocument/completion", at));
    Send(session, Request(++id, "textDocument/inlayHint", {{"textDocument", document},
        {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 60}, {"character", 0}}}}}}));
    const Json point = {{"line", 3}, {"character", 30}};
    Send(session, Notification("textDocument/didChange", {{"textDocument", {{"uri", dialect.uri}, {"version", 2}}},
        {"contentChanges", Json::array({{{"range", {{"start", point}, {"end", point}}}, {"text", "X"}}})}}));
    Send(session, Notification("textDocument/didClose", {{"textDocument", document}}));
}

}  // namespace

void WarmUp()
{
    streams::Output nowhere(WarmUpDescriptor);
    LspSession session(nowhere, nowhere);
    int id = 0;
    Send(session, Request(id, "initialize", {{"capabilities", Json::object()}}));
    Send(session, Notification("initialized", Json::object()));
    EditScript(session, id, Jass, true);
    EditScript(session, id, Lua, false);
    Send(session, Request(++id, "shutdown", nullptr));
    Send(session, Notification("exit", nullptr));
}

}  // namespace lsp
