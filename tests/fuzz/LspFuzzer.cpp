// Feeds the language server random message streams and random edits. A
// stream goes through the framing and the dispatch after a real start, and
// must not crash; each body it frames must read as nlohmann's parser reads
// it. Edits go to a document as incremental changes, after which the
// document's text must be what the edits make of a plain string, and its
// literals and its diagnostics those of the same text opened whole.

#include "Documents.h"
#include "JsonMessage.h"
#include "LspServer.h"
#include "OrderFeatures.h"
#include "SameJson.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s, for the text of %zu bytes: \"%.*s\"\n", what, text.size(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 300)), text.data());
    std::abort();
}

std::string Framed(const std::string& body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Reads each body once more, apart, before the server does: where it is
// within the reader's bounds, it is JSON to nlohmann's parser exactly where
// it is to the server's reader, and the same JSON.
class Compared : public lsp::MessageSink {
public:
    explicit Compared(lsp::LspServer& server) : server_(server) {}

    void Message(lsp::MessageBody& body) override
    {
        const std::string bytes(body.Bytes());
        lsp::MessageBody copy;
        copy.Expect(bytes.size(), {});
        copy.Append(bytes);
        const lsp::ParsedBody ours = lsp::ParseBody(copy);
        const lsp::Json theirs = lsp::Json::parse(bytes, nullptr, false);
        if (ours.error != lsp::rpc::InvalidRequest && (ours.error == 0) == theirs.is_discarded())
            Fail(ours.error == 0 ? "a body nlohmann's parser refuses was read" : "a body nlohmann's parser reads was refused",
                 bytes);
        if (ours.error == 0 && !SameJson(ours.json, theirs))
            Fail("a body reads otherwise than nlohmann's parser reads it", bytes);
        server_.Message(body);
    }
    void BadFrame(std::string_view why) override { server_.BadFrame(why); }
    void TooLong(std::uint64_t length) override { server_.TooLong(length); }

private:
    lsp::LspServer& server_;
};

// A string of the body marked verbatim as a host marks a document's text:
// from the first "text" value's quote to the body's last quote.
lsp::Verbatim VerbatimIn(std::string_view body)
{
    constexpr std::string_view Text = "\"text\":\"";
    const std::size_t opened = body.find(Text);
    const std::size_t closed = body.rfind('"');
    if (opened == std::string_view::npos || closed <= opened + Text.size())
        return {};
    return {opened + Text.size(), closed - (opened + Text.size())};
}

// The message reader fed in chunks of one size; or, where handed over as a
// host hands messages, the bytes up to each "Content-Length" a body, which
// may have a verbatim string.
void Stream(std::string_view bytes, std::size_t chunk, bool messages)
{
    static const int null = open("/dev/null", O_WRONLY);
    streams::Output out(null);
    streams::Output err(null);
    lsp::RpcWriter writer(out);
    lsp::ServerLog log(err);
    lsp::LspServer server(writer, log);
    Compared compared(server);
    lsp::MessageReader reader(compared);
    const std::string start =
        Framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})") +
        Framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
               R"({"uri":"file:///a.j","languageId":"jass","version":1,"text":"call IssueImmediateOrder(u, \"stop\")\n"}}})");
    reader.Feed(start);
    server.HandleQueued();
    for (std::size_t at = 0; at < bytes.size() && !server.Exited();) {
        const std::size_t next = messages ? std::min(bytes.find("Content-Length:", at + 1), bytes.size())
                                          : at + chunk;
        const std::string_view piece = bytes.substr(at, next - at);
        if (messages) {
            const std::size_t header = piece.find("\r\n\r\n");
            const std::string_view body = header == std::string_view::npos ? piece : piece.substr(header + 4);
            if (char* room = reader.Room(body.size()))
                std::copy(body.begin(), body.end(), room);
            reader.Written(body.size(), VerbatimIn(body));
        } else {
            reader.Feed(piece);
        }
        server.HandleQueued();
        at = next;
    }
}

std::uint8_t Take(std::string_view& bytes)
{
    if (bytes.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    return byte;
}

void Edits(std::string_view bytes, bool lua, lsp::PositionEncoding encoding)
{
    const std::size_t textLength = Take(bytes) * 4u;
    const std::string_view text = bytes.substr(0, textLength);
    bytes.remove_prefix(text.size());
    lsp::Documents documents;
    lsp::Document& edited = *documents.Open("file:///e", lua ? "lua" : "jass", 1, std::string(text));
    // The same edits on a plain string, where the document's own text moves either side.
    std::string expected(text);
    while (bytes.size() >= 5) {
        lsp::Change change;
        const std::uint64_t line = Take(bytes) % 16;
        const std::uint64_t character = Take(bytes) % 64;
        const std::uint64_t lines = Take(bytes) % 4;
        const std::uint64_t characters = Take(bytes) % 64;
        change.range = lsp::Range{{line, character}, {line + lines, characters}};
        change.text = std::string(bytes.substr(0, Take(bytes) % 16));
        bytes.remove_prefix(change.text.size());
        const std::size_t from = lsp::OffsetOf(edited.text, edited.lines, change.range->start, encoding);
        const std::size_t to = lsp::OffsetOf(edited.text, edited.lines, change.range->end, encoding);
        expected.replace(std::min(from, to), from < to ? to - from : from - to, change.text);
        documents.Apply("file:///e", std::move(change), encoding);
    }
    if (std::string_view(edited.text) != expected)
        Fail("the text after the edits differs from the edits made on a string", edited.text);
    lsp::Document& whole = *documents.Open("file:///w", lua ? "lua" : "jass", 1, std::string(std::string_view(edited.text)));
    if (edited.lines.Starts() != whole.lines.Starts())
        Fail("the line starts after the edits differ from the text's", edited.text);
    if (lsp::CountLineEnds(edited.text) + 1 != whole.lines.Count())
        Fail("the line ends counted differ from the lines indexed", edited.text);
    const auto& a = edited.literals.Literals();
    const auto& b = whole.literals.Literals();
    if (a.size() != b.size())
        Fail("the edits leave another number of literals than the text holds", edited.text);
    for (std::size_t k = 0; k < a.size(); ++k) {
        const mapscript::Literal& x = a[k].literal;
        const mapscript::Literal& y = b[k].literal;
        if (x.kind != y.kind || x.begin != y.begin || x.end != y.end || x.entry != y.entry || x.closed != y.closed ||
            lsp::CalleeOf(edited.text, x) != lsp::CalleeOf(whole.text, y) || a[k].verdict != b[k].verdict)
            Fail("a literal after the edits differs from the text's", edited.text);
    }
    if (lsp::Diagnostics({edited, encoding}) != lsp::Diagnostics({whole, encoding}))
        Fail("the diagnostics after the edits differ from the text's", edited.text);
}

}  // namespace

// The first byte: bit 0 a message stream or edits; for edits, bit 1 Lua and
// bit 2 UTF-8 positions; for a stream, bit 1 messages handed over as a host
// does, and the bits from 3 on its chunk size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        Stream(rest, 1 + (data[0] >> 3), data[0] & 2);
    else
        Edits(rest, data[0] & 2, (data[0] & 4) ? lsp::PositionEncoding::Utf8 : lsp::PositionEncoding::Utf16);
    return 0;
}
