#include "WarmUp.h"

#include "LspSession.h"
#include "OrderData.h"
#include "Streams.h"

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
        const std::string_view end = k % 8 == 0 ? "\r\n" : "\n";
        const std::string name = "Warm_" + std::to_string(k);
        if (lua) {
            script += "function " + name + "()" + std::string(end);
            script += "    local u = GetTriggerUnit() -- order " + id + std::string(end);
            script += "    IssueImmediateOrderById(u, " + id + ")" + std::string(end);
            script += "    IssueImmediateOrder(u, \"" + str + "\")" + std::string(end);
            script += "    DisplayTextToForce(GetPlayersAll(), 'a \\'quoted\\' \"" + str + "\"\\tC:\\\\maps')" +
                      std::string(end);
            script += "end" + std::string(end);
        } else {
            script += "function " + name + " takes nothing returns nothing" + std::string(end);
            script += "    local unit u = GetTriggerUnit() // order " + id + std::string(end);
            script += "    call IssueImmediateOrderById(u, " + id + ")" + std::string(end);
            script += "    call IssueImmediateOrder(u, \"" + str + "\")" + std::string(end);
            script += "    call DisplayTextToForce(GetPlayersAll(), \"a \\\"quoted\\\" \\t" + str + " C:\\\\maps\")" +
                      std::string(end);
            script += "    set udg_Real[i] = udg_Real[i] + 443.77" + std::string(end);
            script += "endfunction" + std::string(end);
        }
    }
    return script;
}

void Put(std::string& frames, std::string_view body)
{
    frames += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    frames += body;
}

// What an editor sends about a script it opens, edits and closes.
void PutDocument(std::string& frames, int& id, std::string_view uri, std::string_view language, bool lua)
{
    const std::string document = "{\"uri\":\"" + std::string(uri) + "\"";
    std::string open = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":" +
                       document + ",\"languageId\":\"" + std::string(language) + "\",\"version\":1,\"text\":\"";
    PutEscaped(open, Script(lua));
    open += "\"}}}";
    Put(frames, open);
    const std::string at = "\"textDocument\":" + document + "},\"position\":{\"line\":3,\"character\":";
    for (const std::string method : {"textDocument/hover", "textDocument/completion"})
        Put(frames, "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(++id) + ",\"method\":\"" + method +
                        "\",\"params\":{" + at + (lua ? "29" : "34") + "}}}");
    Put(frames, "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(++id) +
                    ",\"method\":\"textDocument/inlayHint\",\"params\":{\"textDocument\":" + document +
                    "},\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":60,\"character\":0}}}}");
    Put(frames, "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":{\"textDocument\":" +
                    document + ",\"version\":2},\"contentChanges\":[{\"range\":{\"start\":{\"line\":3,\"character\":"
                    "30},\"end\":{\"line\":3,\"character\":30}},\"text\":\"X\"}]}}");
    Put(frames, "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didClose\",\"params\":{\"textDocument\":" + document +
                    "}}}");
}

}  // namespace

void WarmUp()
{
    streams::Output nowhere(WarmUpDescriptor);
    LspSession session(nowhere, nowhere);
    std::string frames;
    int id = 0;
    Put(frames, "{\"jsonrpc\":\"2.0\",\"id\":0,\"method\":\"initialize\",\"params\":{\"capabilities\":{}}}");
    Put(frames, "{\"jsonrpc\":\"2.0\",\"method\":\"initialized\",\"params\":{}}");
    PutDocument(frames, id, "halvex-warm-up:/war3map.j", "jass", false);
    PutDocument(frames, id, "halvex-warm-up:/war3map.lua", "lua", true);
    Put(frames, "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(++id) + ",\"method\":\"shutdown\"}");
    Put(frames, "{\"jsonrpc\":\"2.0\",\"method\":\"exit\"}");
    session.Feed(frames);
}

}  // namespace lsp
