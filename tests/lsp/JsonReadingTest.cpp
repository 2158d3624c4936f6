// The server's JSON reader against nlohmann's parser, which it stands in
// for: each body, framed and fed to the message reader in pieces of many
// sizes, is JSON to both or to neither, and reads as the same value. Long
// strings are read where they lie, so each form comes short and long. A
// string marked verbatim reads as its escaped form does.

#include "JsonMessage.h"
#include "MessageReader.h"
#include "SameJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using lsp::Json;

// Past the length from which the reader unescapes a string in place.
std::string Long(const std::string& piece)
{
    std::string text;
    while (text.size() < 3000)
        text += piece;
    return text;
}

// What the reader reads: every escape, the code points either side of each
// UTF-8 length, a surrogate pair, raw UTF-8, and \u0000.
const std::string Escapes =
    R"(a\"b\\c\/d\be\ff\ng\rh\ti\u0000\u007f\u0080\u07ff\u0800\uFFFF\ud800\udc00\uDBFF\uDFFF\u00e9)"
    "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 call IssueImmediateOrder(u, \\\"stop\\\")\\n";

struct Body {
    std::string name;
    std::string text;
};

std::vector<Body> Bodies()
{
    const std::string escapes = "\"" + Escapes + "\"";
    const std::string text = "\"" + Long(Escapes) + "\"";
    const std::string other = "\"" + Long("other\\n") + "\"";
    const auto open = [](const std::string& document) {
        return R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)" + document + "}}";
    };
    std::vector<Body> bodies = {
        {"ShortEscapes", "[" + escapes + "]"},
        {"TextFirst", open(R"({"text":)" + text + R"(,"uri":"file:///a.j","languageId":"jass","version":1})")},
        {"TextLast", open(R"({"uri":"file:///a.j","languageId":"jass","version":1,"text":)" + text + "}")},
        {"TwoLongStrings", open(R"({"uri":)" + other + R"(,"text":)" + text + "}")},
        {"ChangesOfLongTexts",
         R"({"params":{"contentChanges":[{"text":)" + text + R"(},{"range":{"start":{"line":0,"character":1}},"text":)" +
             other + "}]}}"},
        {"DuplicateKeysTheLastLong", R"({"text":"short","text":)" + text + "}"},
        {"DuplicateKeysTheFirstLong", R"({"text":)" + text + R"(,"text":"short"})"},
        {"TextANumber", open(R"({"uri":"file:///a.j","text":5})")},
        {"TextAnArrayOfLongStrings", open(R"({"text":[)" + text + "," + other + "]}")},
        {"TextAnObject", open(R"({"text":{"text":)" + text + "}}")},
        {"KeysLongAndEscaped", "{\"" + Long("k\\u00e9y") + "\":" + text + "}"},
        {"Numbers", "[0,-0,1.5,-1.5e3,1E+2,1e-2,0.1e1,9223372036854775807,-9223372036854775808,"
                    "-9223372036854775809,18446744073709551615,18446744073709551616,1e308,123456789012345678901234567890]"},
        {"Literals", " [true , false,null ] \r\n\t"},
        {"NestedEmpty", R"({"a":[[],{},[{}]],"b":{"c":{}}})"},
        {"ByteOrderMark", "\xef\xbb\xbf{\"a\":1}"},
        {"ByteOrderMarkCut", "\xef\xbb{\"a\":1}"},
        {"ByteOrderMarkAfterSpace", " \xef\xbb\xbf{}"},
        {"NulAfterTheValue", std::string("{\"a\":1} \0{[junk", 15)},
        {"NulAfterALongValue", text + std::string("\0\"", 2)},
        {"NulAlone", std::string(1, '\0')},
        {"NulInAnArray", std::string("[1,\0]", 5)},
        {"NulAfterAKey", std::string("{\"a\"\0:1}", 9)},
    };
    // Each fault in a string, short and where it is read in place, at its
    // end, amid plain bytes that are read eight at a time.
    const std::vector<Body> strings = {
        {"LoneHighSurrogate", R"(\ud83d)"},
        {"HighSurrogateThenNoLow", R"(\ud83d\u0041)"},
        {"HighSurrogateThenText", R"(\ud83dab)"},
        {"LoneLowSurrogate", R"(\ude00)"},
        {"BadHexDigit", R"(\u12g4)"},
        {"ShortUnicodeEscape", R"(\u12)"},
        {"UnknownEscape", R"(\x41)"},
        {"RawControlCharacter", "a\x01z"},
        {"RawLineEnd", "a\nz"},
        {"OverlongUtf8", "\xc0\x80"},
        {"OverlongThreeBytes", "\xe0\x9f\xbf"},
        {"Utf8Surrogate", "\xed\xa0\x80"},
        {"PastU10FFFF", "\xf4\x90\x80\x80"},
        {"CutUtf8", "\xe2\x82"},
        {"StrayContinuation", "\x80"},
        {"LeadF5", "\xf5\x80\x80\x80"},
    };
    const std::string plain = "abcdefghijklmnop";
    for (const Body& fault : strings) {
        const std::string amid = plain + fault.text + plain;
        bodies.push_back({fault.name, "[\"" + amid + "\"]"});
        bodies.push_back({fault.name + "Long", open(R"({"text":")" + Long(Escapes) + amid + "\"}")});
    }
    const std::vector<Body> broken = {
        {"Empty", ""},
        {"Space", " \n"},
        {"Unterminated", "[\"abc"},
        {"UnterminatedLong", "[" + text.substr(0, text.size() - 1)},
        {"EscapedLastQuote", "[\"abc\\\"]"},
        {"TrailingComma", "[1,]"},
        {"LeadingComma", "[,1]"},
        {"ObjectComma", "{,}"},
        {"KeyWithoutValue", R"({"a"})"},
        {"KeyColonNothing", R"({"a":})"},
        {"KeyNotString", "{1:2}"},
        {"NoSeparator", "[1 2]"},
        {"TwoValues", "{} {}"},
        {"TextAfterLongString", "[" + text + "x]"},
        {"LeadingZero", "[01]"},
        {"PointNoDigits", "[1.]"},
        {"ExponentNoDigits", "[1e]"},
        {"MinusAlone", "[-]"},
        {"PointFirst", "[.5]"},
        {"PlusFirst", "[+1]"},
        {"Infinite", "[1e400]"},
        {"MinusInfinite", "[-1e400]"},
        {"CutWord", "[tru]"},
        {"LongerWord", "[nulll]"},
        {"CapitalWord", "[True]"},
        {"Unclosed", "{\"a\":[1,2"},
        {"WrongCloser", "[1}"},
    };
    bodies.insert(bodies.end(), broken.begin(), broken.end());
    return bodies;
}

void PrintTo(const Body& body, std::ostream* out)
{
    *out << body.name;
}

class Collected : public lsp::MessageSink {
public:
    void Message(lsp::MessageBody& body) override { parsed.push_back(lsp::ParseBody(body)); }
    void BadFrame(std::string_view) override { ADD_FAILURE() << "a bad frame"; }
    void TooLong(std::uint64_t) override { ADD_FAILURE() << "too long"; }

    std::vector<lsp::ParsedBody> parsed;
};

class JsonReading : public testing::TestWithParam<Body> {};

TEST_P(JsonReading, ReadsAsNlohmannDoes)
{
    const std::string& body = GetParam().text;
    const Json wanted = Json::parse(body, nullptr, false);
    const std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64},
                                    std::size_t{511}, framed.size()}) {
        SCOPED_TRACE("in pieces of " + std::to_string(piece) + " bytes");
        Collected collected;
        lsp::MessageReader reader(collected);
        // Twice: the second body goes into the buffer the first one left.
        for (int k = 0; k < 2; ++k) {
            for (std::size_t at = 0; at < framed.size(); at += piece)
                reader.Feed(std::string_view(framed).substr(at, piece));
        }
        ASSERT_EQ(collected.parsed.size(), 2u);
        for (const lsp::ParsedBody& parsed : collected.parsed) {
            if (wanted.is_discarded()) {
                EXPECT_EQ(parsed.error, lsp::rpc::ParseError);
                EXPECT_EQ(parsed.why, "a message that is no JSON");
            } else {
                EXPECT_EQ(parsed.error, 0) << parsed.why;
                EXPECT_TRUE(SameJson(parsed.json, wanted)) << parsed.json.dump().substr(0, 300) << "\nwanted\n"
                                                           << wanted.dump().substr(0, 300);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, JsonReading, testing::ValuesIn(Bodies()),
                         [](const testing::TestParamInfo<Body>& info) { return info.param.name; });

// A body whose string between before and after stands unescaped, as a host
// or Halvex's client puts a document's text.
struct VerbatimBody {
    std::string name;
    std::string before;  // ends with the string's opening quote
    std::string raw;
    std::string after;   // begins with its closing quote, where it has one
    bool read;           // whether the body is JSON with raw read as a string
};

std::vector<VerbatimBody> VerbatimBodies()
{
    // Every byte that JSON would escape, and UTF-8 of every length.
    const std::string raw = Long(std::string("a \"quoted\" \\ C:\\maps\n\r\n\r\t\b\f", 24) + std::string(1, '\0') +
                                 "\x1b[2J\x7f \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 \\u0041 ");
    const std::string document = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///a.j","text":")";
    return {
        {"Document", document, raw, R"("}}})", true},
        {"Short", "[1,\"", "a\"b\\c\n", "\",{\"k\":\"v\"}]", true},
        {"AfterAStringReadInPlace", R"({"uri":")" + Long("u") + R"(","text":")", raw, R"(","version":1})", true},
        {"BeforeAStringReadInPlace", R"({"text":")", raw, R"(","uri":")" + Long("u\\n") + R"("})", true},
        {"InvalidUtf8", document, raw + "\xc3(", R"("}}})", false},
        {"Utf8Surrogate", document, "\xed\xa0\x80", R"("}}})", false},
        {"NoClosingQuote", document, raw, "}}}", false},
        {"CutShort", document, raw, "", false},
    };
}

void PrintTo(const VerbatimBody& body, std::ostream* out)
{
    *out << body.name;
}

class VerbatimReading : public testing::TestWithParam<VerbatimBody> {};

// Handed over in place, as the Worker's host does, or framed with a
// Halvex-Verbatim header and fed in pieces, as Halvex's desktop client
// writes it; in either, the mark is the body's own: the next, the escaped
// form, is read as JSON.
TEST_P(VerbatimReading, ReadsAsItsEscapedFormDoes)
{
    const VerbatimBody& body = GetParam();
    const std::string text = body.before + body.raw + body.after;
    // Where the body is no JSON, the next is the same bytes unmarked.
    const std::string escaped =
        body.read ? body.before.substr(0, body.before.size() - 1) + Json(body.raw).dump() + body.after.substr(1) : text;
    const auto check = [&](const Collected& collected) {
        ASSERT_EQ(collected.parsed.size(), 2u);
        const lsp::ParsedBody& parsed = collected.parsed[0];
        if (!body.read) {
            EXPECT_EQ(parsed.error, lsp::rpc::ParseError);
            return;
        }
        const Json wanted = Json::parse(escaped);
        ASSERT_EQ(parsed.error, 0) << parsed.why;
        EXPECT_TRUE(SameJson(parsed.json, wanted)) << parsed.json.dump().substr(0, 300);
        EXPECT_TRUE(SameJson(collected.parsed[1].json, wanted));
    };
    {
        SCOPED_TRACE("handed over");
        Collected collected;
        lsp::MessageReader reader(collected);
        // In two steps, the second asking for more room.
        const std::size_t half = text.size() / 2;
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(half), reader.Room(half));
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(half), text.end(), reader.Room(text.size() + 100) + half);
        reader.Written(text.size(), {body.before.size(), body.raw.size()});
        std::copy(escaped.begin(), escaped.end(), reader.Room(escaped.size()));
        reader.Written(escaped.size(), {});
        check(collected);
    }
    {
        SCOPED_TRACE("framed");
        Collected collected;
        lsp::MessageReader reader(collected);
        const std::string stream = "Content-Length: " + std::to_string(text.size()) + "\r\nHalvex-Verbatim: " +
                                   std::to_string(body.before.size()) + " " + std::to_string(body.raw.size()) +
                                   "\r\n\r\n" + text + "Content-Length: " + std::to_string(escaped.size()) +
                                   "\r\n\r\n" + escaped;
        for (std::size_t at = 0; at < stream.size(); at += 7)
            reader.Feed(std::string_view(stream).substr(at, 7));
        check(collected);
    }
}

TEST(VerbatimMark, OneThatCannotStandInTheBodyIsIgnored)
{
    const std::string body = R"(["abc","de"])";
    constexpr std::size_t Most = static_cast<std::size_t>(-1);
    for (const lsp::Verbatim verbatim : {lsp::Verbatim{0, 3}, lsp::Verbatim{2, body.size()}, lsp::Verbatim{body.size(), 1},
                                         lsp::Verbatim{2, Most}, lsp::Verbatim{Most, 2}, lsp::Verbatim{Most, Most}}) {
        SCOPED_TRACE(std::to_string(verbatim.offset) + ", " + std::to_string(verbatim.length));
        Collected collected;
        lsp::MessageReader reader(collected);
        std::copy(body.begin(), body.end(), reader.Room(body.size()));
        reader.Written(body.size(), verbatim);
        ASSERT_EQ(collected.parsed.size(), 1u);
        EXPECT_TRUE(SameJson(collected.parsed[0].json, Json::parse(body)));
    }
}

TEST(HostMessages, APastTheLimitGetsNoRoomAndIsRefusedThenTheNextIsRead)
{
    class Refused : public Collected {
    public:
        void TooLong(std::uint64_t length) override { lengths.push_back(length); }
        std::vector<std::uint64_t> lengths;
    } sink;
    lsp::MessageReader reader(sink);
    constexpr std::uint64_t Over = lsp::MessageReader::MaxContentLength + 1;
    EXPECT_EQ(reader.Room(Over), nullptr);
    reader.Written(Over, {});
    const std::string body = "[1]";
    std::copy(body.begin(), body.end(), reader.Room(body.size()));
    reader.Written(body.size(), {});
    EXPECT_EQ(sink.lengths, std::vector<std::uint64_t>{Over});
    ASSERT_EQ(sink.parsed.size(), 1u);
    EXPECT_TRUE(SameJson(sink.parsed[0].json, Json::parse(body)));
}

INSTANTIATE_TEST_SUITE_P(Bodies, VerbatimReading, testing::ValuesIn(VerbatimBodies()),
                         [](const testing::TestParamInfo<VerbatimBody>& info) { return info.param.name; });

}  // namespace
