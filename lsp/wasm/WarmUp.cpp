#include "WarmUp.h"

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

// The text as a JSON string's contents.
void PutEscaped(std::string& json, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default: json += c;
        }
    }
}

// A map script's usual lines: orders by identifier and by string, one of
// them misspelt now and then, comments, strings with escapes, line ends of
// both kinds.
std::string Script(bool lua)
{
    std::string script;
    for (int k = 0; k < Blocks; ++k) {
        const orders::Order& order = orders::Orders[static_cast<std::size_t>(k) % orders::Orders.size()];
        const std::string id = std::to_string(order.id);
        const std::string str = k % 16 == 0 ? std::string(order.str) + "x" : std::string(order.str);
        const std::string end = k % 8 == 0 ? "\r\n" : "\n";
        const std::string name = "Warm_" + std::to_string(k);
        if (lua) {
            script += "function " + name + "()" + end;
            script += "    local u = GetTriggerUnit() -- order " + id + end;
            script += "    IssueImmediateOrderById(u, " + id + ")" + end;
            script += "    IssueImmediateOrder(u, \"" + str + "\")" + end;
            script += "    DisplayTextToForce(GetPlayersAll(), 'a \\'quoted\\' \"" + str + "\"\\tC:\\\\maps')" + end;
            script += "end" + end;
        } else {
            script += "function " + name + " takes nothing returns nothing" + end;
            script += "    local unit u = GetTriggerUnit() // order " + id + end;
            script += "    call IssueImmediateOrderById(u, " + id + ")" + end;
            script += "    call IssueImmediateOrder(u, \"" + str + "\")" + end;
            script += "    call DisplayTextToForce(GetPlayersAll(), \"a \\\"quoted\\\" \\t" + str + " C:\\\\maps\")" + end;
            script += "    set udg_Real[i] = udg_Real[i] + 443.77" + end;
            script += "endfunction" + end;
        }
    }
    return script;
}

// Fed as the hosts feed messages: the Worker's, one at a time, the verbatim
// ones among them; Node's, framed, as bytes.
void Send(LspSession& session, std::string_view body, Verbatim verbatim = {})
{
    if (verbatim.length > 0) {
        std::copy(body.begin(), body.end(), session.MessageRoom(body.size()));
        session.FeedMessage(body.size(), verbatim);
        return;
    }
    session.Feed("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body));
}

// What an editor sends about a script it opens, edits and closes; the text
// of the one escaped as JSON, of the other verbatim, as hosts send them.
void EditScript(LspSession& session, int& id, std::string_view uri, bool lua, bool verbatim)
{
    const std::string document = "{\"uri\":\"" + std::string(uri) + "\"";
    std::string open = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":" +
                       document + ",\"languageId\":\"" + (lua ? "lua" : "jass") + "\",\"version\":1,\"text\":\"";
    const std::size_t from = open.size();
    const std::string script = Script(lua);
    if (verbatim)
        open += script;
    else
        PutEscaped(open, script);
    const std::size_t length = open.size() - from;
    open += "\"}}}";
    Send(session, open, verbatim ? Verbatim{from, length} : Verbatim{});
    const std::string at = "\"textDocument\":" + document + "},\"position\":{\"line\":3,\"character\":";
    for (const std::string method : {"textDocument/hover", "textDocument/completion"})
        Send(session, "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(++id) + ",\"method\":\"" + method +
                          "\",\"params\":{" + at + (lua ? "29" : "34") + "}}}");
    Send(session, "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(++id) +
                      ",\"method\":\"textDocument/inlayHint\",\"params\":{\"textDocument\":" + document +
                      "},\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":60,\"character\":0}}}}");
    Send(session, "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":{\"textDocument\":" +
                      document + ",\"version\":2},\"contentChanges\":[{\"range\":{\"start\":{\"line\":3,\"character\":"
                      "30},\"end\":{\"line\":3,\"character\":30}},\"text\":\"X\"}]}}");
    Send(session, "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didClose\",\"params\":{\"textDocument\":" +
                      document + "}}}");
}

}  // namespace

void WarmUp()
{
    streams::Output nowhere(WarmUpDescriptor);
    LspSession session(nowhere, nowhere);
    int id = 0;
    Send(session, "{\"jsonrpc\":\"2.0\",\"id\":0,\"method\":\"initialize\",\"params\":{\"capabilities\":{}}}");
    Send(session, "{\"jsonrpc\":\"2.0\",\"method\":\"initialized\",\"params\":{}}");
    EditScript(session, id, "halvex-warm-up:/war3map.j", false, true);
    EditScript(session, id, "halvex-warm-up:/war3map.lua", true, false);
    Send(session, "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(++id) + ",\"method\":\"shutdown\"}");
    Send(session, "{\"jsonrpc\":\"2.0\",\"method\":\"exit\"}");
}

}  // namespace lsp
