// The editor's commands through workspace/executeCommand of the real
// halvex-orders --lsp: the window's cases get the window's texts, a range
// converts the order literal in it, and an annotated copy is what
// --annotate writes.

#include "ConverterCases.h"
#include "LspMessages.h"
#include "RunProgram.h"
#include "ServerRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Ellipsis = "\xe2\x80\xa6";
const std::string NoString = "Order String does not exist.";
constexpr int InvalidParams = -32602;

// As the window's boxes show a long text; the long texts here are ASCII.
std::string Shown(const std::string& text)
{
    return text.size() <= 400 ? text : text.substr(0, 200) + Ellipsis + text.substr(text.size() - 200);
}

Json Command(int id, const std::string& name, Json arguments)
{
    return Request(id, "workspace/executeCommand", {{"command", name}, {"arguments", std::move(arguments)}});
}

Json Converted(const std::string& from, const std::string& text)
{
    return {{"from", from}, {"text", text}};
}

Json Reported(const std::string& from, const std::string& report, const std::string& box = "information")
{
    return {{"from", from}, {"report", report}, {"box", box}};
}

Json Refused(int id, int code, const std::string& message)
{
    return {{"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// Sends opened, then one request per result (ids from 1), and checks that
// each is answered with exactly its result.
void ExpectResults(const std::string& opened, const std::vector<Json>& requests, const std::vector<Json>& results)
{
    std::string sent = Start + opened;
    for (const Json& request : requests)
        sent += Framed(request);
    const ProgramRun run = RunServer({"--lsp"}, sent + Stop);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<Json> got;
    for (Json& message : Messages(run.out)) {
        if (message.contains("id") && message["id"] != 0 && message["id"] != 99)
            got.push_back(std::move(message));
    }
    ASSERT_EQ(got.size(), results.size()) << run.out.substr(0, 4000) << "\n" << run.err;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k]["id"], k + 1);
        EXPECT_EQ(got[k]["result"], results[k]) << "request " << k + 1 << ": " << got[k].dump().substr(0, 2000);
    }
}

// The window's message as the answer holds it: its quote of the input
// shortened as the box shortens a long text.
Json WindowsAnswer(const cases::ConverterCase& c)
{
    switch (c.report) {
    case cases::Report::None:
        return Converted(Shown(c.input), c.textAfter);
    case cases::Report::Information:
        return Reported(Shown(c.input), c.message);
    case cases::Report::Error:
        break;
    }
    const std::string tail = "' is not a valid integer value.";
    const std::string quoted = c.message.substr(1, c.message.size() - 1 - tail.size());
    return Reported(Shown(c.input), "'" + Shown(quoted) + tail, "error");
}

TEST(ConvertCommand, TheWindowsCasesAsTypedGetTheWindowsTexts)
{
    std::vector<Json> requests;
    std::vector<Json> results;
    for (const cases::ConverterCase& c : cases::ConverterCases()) {
        requests.push_back(Command(static_cast<int>(requests.size()) + 1, "halvex-orders.convert", {c.input}));
        results.push_back(WindowsAnswer(c));
    }
    // The window's texts, not a terminal's escapes.
    requests.push_back(Command(static_cast<int>(requests.size()) + 1, "halvex-orders.convert", {"8\\\x1b[2J"}));
    results.push_back(Reported("8\\\x1b[2J", "'8\\\x1b[2j' is not a valid integer value.", "error"));
    ExpectResults("", requests, results);
}

const std::string R = "file:///maps/ranges.j";
const std::vector<std::string> RangeLines = {
    "function F takes nothing returns nothing",
    "    call IssueImmediateOrderById(u, $D0003) // stop 0XD000F",
    "    call IssueImmediateOrder(u, \"thunderbolts\")",
    "    call IssueImmediateOrder(u, \"Attack\")",
    "    call BJDebugMsg(\"attack\" + \"hello\")",
    "    set i = OrderId(\"stop\") + 851976",
    "endfunction",
};

std::string RangeScript()
{
    std::string script;
    for (const std::string& line : RangeLines)
        script += line + "\n";
    return script;
}

// Where part stands on line, from its first byte to after its last, moved by
// the given numbers of characters.
Json SpanOf(int line, const std::string& part, int moveStart = 0, int moveEnd = 0)
{
    const int at = static_cast<int>(RangeLines[static_cast<std::size_t>(line)].find(part));
    return Span(line, at + moveStart, at + static_cast<int>(part.size()) + moveEnd);
}

Json InRange(const std::string& uri, Json range)
{
    return Json::array({{{"uri", uri}, {"range", std::move(range)}}});
}

TEST(ConvertCommand, ARangeConvertsItsFirstOrderLiteralElseItsText)
{
    const int lastLine = static_cast<int>(RangeLines[5].size());
    const std::vector<std::pair<Json, Json>> cases = {
        // An integer literal as the scan reads it, JASS's $ included; the cursor in it.
        {SpanOf(1, "$D0003", 2, -4), Converted("$D0003", "smart")},
        // No literal: the text, as typed.
        {SpanOf(1, "stop"), Converted("stop", "851972")},
        {SpanOf(1, "0XD000F"), Converted("0XD000F", "attack")},
        {SpanOf(1, "0XD000F", 0, -1), Reported("0XD000", "Order Id does not exist.")},
        {SpanOf(0, "function"), Reported("function", NoString)},
        {Span(0, 0, 0), Reported("", "Please write the order you want to convert.")},
        // A string passed to an order function, whatever it holds.
        {Span(2, 0, 99), Reported("thunderbolts", NoString)},
        {SpanOf(3, "Attack"), Converted("Attack", "851983")},
        // Elsewhere a string counts where it is an order string.
        {Span(4, 0, 99), Converted("attack", "851983")},
        {SpanOf(4, "\"hello\""), Reported("\"hello\"", "Invalid input.")},
        {SpanOf(5, "851976"), Reported("851976", "Order Id has no string representation.")},
        // Ends the wrong way round, and over lines: the first literal.
        {Json{{"start", At(5, lastLine)}, {"end", At(5, 0)}}, Converted("stop", "851972")},
        {Json{{"start", At(2, 40)}, {"end", At(5, 0)}}, Reported("thunderbolts", NoString)},
    };
    std::vector<Json> requests;
    std::vector<Json> results;
    for (const auto& [range, result] : cases) {
        requests.push_back(Command(static_cast<int>(requests.size()) + 1, "halvex-orders.convert", InRange(R, range)));
        results.push_back(result);
    }
    ExpectResults(Open(R, "jass", RangeScript()), requests, results);
}

TEST(Commands, WrongCommandsAndArgumentsAreRefusedWithAReason)
{
    const std::string closed = "file:///maps/closed.j";
    const std::string takesText = "halvex-orders.convert takes the text to convert, or {\"uri\", \"range\"} of an open document";
    const std::vector<std::pair<Json, std::string>> cases = {
        {{{"command", "halvex-orders.frobnicate"}, {"arguments", {"attack"}}},
         "no command \"halvex-orders.frobnicate\"; the server has halvex-orders.convert and halvex-orders.annotate"},
        {{{"arguments", {"attack"}}}, "workspace/executeCommand names its command as a string"},
        {{{"command", 7}, {"arguments", {"attack"}}}, "workspace/executeCommand names its command as a string"},
        {{{"command", "halvex-orders.convert"}}, "halvex-orders.convert takes one argument"},
        {{{"command", "halvex-orders.convert"}, {"arguments", {"a", "b"}}}, "halvex-orders.convert takes one argument"},
        {{{"command", "halvex-orders.convert"}, {"arguments", "attack"}}, "halvex-orders.convert takes one argument"},
        {{{"command", "halvex-orders.convert"}, {"arguments", {5}}}, takesText},
        {{{"command", "halvex-orders.convert"}, {"arguments", {{{"uri", R}}}}}, takesText},
        {{{"command", "halvex-orders.convert"}, {"arguments", InRange(closed, Span(0, 0, 1))}},
         "\"" + closed + "\" is not open"},
        {{{"command", "halvex-orders.convert"}, {"arguments", InRange(R, Span(0, -1, 1))}},
         "wrong params for workspace/executeCommand: a negative position"},
        {{{"command", "halvex-orders.convert"},
          {"arguments", InRange(R, {{"start", At(0, 0)}, {"end", {{"line", 0}, {"character", 1e300}}}})}},
         "wrong params for workspace/executeCommand: a position that is not a whole number"},
        {{{"command", "halvex-orders.annotate"}, {"arguments", {5}}},
         "halvex-orders.annotate takes the address of an open document"},
        {{{"command", "halvex-orders.annotate"}, {"arguments", {closed}}}, "\"" + closed + "\" is not open"},
    };
    std::string sent = Start + Open(R, "jass", RangeScript());
    std::vector<Json> wanted = {Initialized, {{"method", "textDocument/publishDiagnostics"}}};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const int id = static_cast<int>(k) + 1;
        sent += Framed(Request(id, "workspace/executeCommand", cases[k].first));
        wanted.push_back(Refused(id, InvalidParams, cases[k].second));
    }
    sent += Framed(Request(98, "workspace/executeCommand", {{"command", "halvex-orders.convert"}, {"arguments", {"stop"}}}));
    wanted.push_back(Answer(98, Converted("stop", "851972")));
    wanted.push_back(ShutDown);
    const ProgramRun run = RunServer({"--lsp"}, sent + Stop);
    ExpectHolds(Messages(run.out), wanted);
    EXPECT_EQ(run.status, 0);
}

// What a client sends of a file: text, where a byte is no UTF-8, U+FFFD in its place.
std::string AsSent(const std::string& bytes)
{
    return Json::parse(Json(bytes).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

struct AnnotateCase {
    std::string file;      // in the samples
    std::string uri;       // the syntax from its extension, where the language says none
    std::string language;
    std::string option;    // --annotate's for the same syntax
};

TEST(AnnotateCommand, TheOpenTextAnnotatedAsAnnotateWritesIt)
{
    const std::string lines = "file:///maps/lines.j";
    const std::vector<AnnotateCase> cases = {
        {"sample-input.j", "file:///maps/sample.j", "jass", "--jass"},          // "\r\n" among "\n"
        {"sample-input.lua", "file:///maps/sample.lua", "", "--lua"},
        {"bare-cr-input.j", "file:///maps/bare-cr.j", "", "--jass"},            // "\r" alone
        {"mixed-ends-input.lua", "file:///maps/mixed%20ends.lua", "lua", "--lua"},
        {"stray-apostrophe-input.j", "file:///maps/stray.j", "vjass", "--jass"},
        {"syntax.LUA", "file:///maps/syntax.j", "lua", "--lua"},                 // the language first
        {"syntax.LUA", "file:///maps/syntax.lua", "plaintext", "--lua"},
        {"syntax.LUA", "file:///maps/syntax.txt", "", "--jass"},
    };
    std::string opened;
    std::vector<Json> requests;
    std::vector<Json> results;
    for (const AnnotateCase& c : cases) {
        const std::string text = AsSent(ReadFile(Paths.samples + "/" + c.file));
        const ProgramRun annotated = RunProgram(Paths.program, {"--annotate", c.option}, text);
        ASSERT_EQ(annotated.status, 0) << c.file;
        opened += Open(c.uri, c.language, text);
        requests.push_back(Command(static_cast<int>(requests.size()) + 1, "halvex-orders.annotate", {c.uri}));
        results.push_back({{"text", annotated.out}});
    }
    // A line with more orders than a comment may name, and the same report.
    std::string full = "call F(";
    for (int k = 0; k < 150000; ++k)
        full += "851983, ";
    full += "0)\r\n851983\r\n";
    const ProgramRun annotated = RunProgram(Paths.program, {"--annotate", "--jass"}, full);
    ASSERT_EQ(annotated.status, 1);
    const std::string prefix = "halvex-orders: standard input: ";
    ASSERT_TRUE(annotated.err.starts_with(prefix)) << annotated.err;
    opened += Open(lines, "jass", full);
    requests.push_back(Command(static_cast<int>(requests.size()) + 1, "halvex-orders.annotate", {lines}));
    results.push_back({{"text", annotated.out}, {"report", annotated.err.substr(prefix.size(), annotated.err.size() - prefix.size() - 1)}});
    ExpectResults(opened, requests, results);
}

// 2.4 million literals whose name is 21 bytes long: 17 MB of script, its
// copy with their names longer than any message may be.
TEST(AnnotateCommand, ACopyLongerThanAMessageIsRefused)
{
    const std::string uri = "file:///maps/many.j";
    std::string line;
    for (int k = 0; k < 64; ++k)
        line += "852491 ";
    line += "\n";
    std::string script;
    script.reserve(line.size() * 37500);
    for (int k = 0; k < 37500; ++k)
        script += line;
    const std::string sent = Start + Open(uri, "jass", script) +
                             Framed(Command(1, "halvex-orders.annotate", {uri})) +
                             Framed(Command(2, "halvex-orders.convert", InRange(uri, Span(0, 0, 1)))) + Stop;
    const ProgramRun run = RunServer({"--lsp"}, sent);
    ExpectHolds(Messages(run.out),
                {Initialized, Published(uri),
                 Refused(1, -32803,
                         "the annotated copy of \"" + uri +
                             "\" would be longer than 67108864 bytes; halvex-orders --annotate writes it to a file"),
                 Answer(2, Converted("852491", "ancestralspirittarget")), ShutDown});
    EXPECT_EQ(run.status, 0);
}

}  // namespace
