// halvex-orders --lsp through the real program's standard input and output:
// each case is what a client sends, and what the server must answer, in
// order; an answer matches where it holds every member the case gives.

#include "LspMessages.h"
#include "RunProgram.h"
#include "ServerRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the result of a hover request; Answer puts the request's id around it. The range marks
// the literal the text is about and ends after its last character, so a six-digit number that
// begins at column 29 has the range 29 to 35.
Json Hovered(const std::string& text, Json range)
{
    // nlohmann makes a braced list an object where each element is a pair that begins with a
    // string, and an array otherwise. The expected values in this file depend on it: {"quickfix",
    // "refactor.rewrite"} is an array of two strings, while {{"kind", "markdown"}, {"value",
    // text}} is an object of two members.
    return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", std::move(range)}};
}

// One run of the server, from its first byte of input to its exit. The input is fixed beforehand,
// so no message in it can depend on an answer. The answers are listed in the order they are
// expected, those to requests and the server's own notifications alike, and their number has to
// match exactly.
struct Exchange {
    std::string name;
    std::string sent;
    std::vector<Json> answers;
    // 0 where exit follows a shutdown, 1 where exit comes without one or the input simply ends.
    int status = 0;
    // Left empty, it asks for nothing: an empty string is found at position 0 of any text, so the
    // check on standard error passes whatever was logged.
    std::string logged = "";  // a part of standard error
};

// The rows open J as "jass" and L as "lua", so both languages can be open in one run. The address
// also serves as a key in the expected "changes" of an edit, which is why it has to be the same
// string there as in the didOpen.
const std::string J = "file:///maps/war3map.j";
const std::string L = "file:///maps/war3map.lua";

const std::string JassScript =
    "function Trig_Actions takes nothing returns nothing\n"                    // 0
    "    if GetIssuedOrderId() == 851983 then // 852000\n"                     // 1
    "        call IssueImmediateOrderById(u, 0xd000f)\n"                       // 2
    "        call IssueImmediateOrderById(u, $D0003)\n"                        // 3
    "        call IssueImmediateOrder(u, \"thunderbolt\")\n"                   // 4
    "        call IssueImmediateOrder(u, \"thunderbolts\")\n"                  // 5
    "        call IssueImmediateOrder(u, \"Attack\")\n"                        // 6
    "        call BJDebugMsg(\"852000 thunderbolts\" + I2S(gg_rct_852000))\n"  // 7
    "        set i = OrderId(\"stop\") + 851976\n"                             // 8
    "    endif\n"                                                              // 9
    "endfunction\n";

const std::string LuaScript =
    "if GetIssuedOrderId() == 851983 then -- 852000\n"  // 0
    "  IssueImmediateOrderById(u, 0xD000F)\n"           // 1
    "  local i = OrderId(\"stop\")\n"                   // 2
    "  IssuePointOrder(u, 'thund', x, y)\n"             // 3
    "  print(\"852000\") --[[ 851983 ]]\n"              // 4
    "end\n";

// Lines as --annotate leaves them, beside lines whose comments name other
// orders or some of the line's only.
const std::string AnnotatedScript =
    "    call IssueImmediateOrderById(u, 851983) // attack\n"        // 0
    "    call IssueImmediateOrderById(u, 851983) // move\n"          // 1
    "    set b = o == 851983 or o == 851986 // attack, move\n"       // 2
    "    set b = o == 851983 or o == 851986 // attack\n"             // 3
    "    set b = o == 851983 or o == 851976 // move, (no string)\n"  // 4
    "    call IssueImmediateOrderById(u, 851983) // attack \n";      // 5

// Typed in an editor that closes no quotes: the string runs on over its
// line's end, into the next line's.
const std::string UnclosedJassScript =
    "function F takes unit u returns nothing\n"     // 0
    "    call IssueImmediateOrder(u, \"mana\n"       // 1
    "    call IssueImmediateOrder(u, \"stop\")\n"  // 2
    "endfunction\n";

// Each CJK character and the dash take three bytes of UTF-8 and one UTF-16
// unit: every column after them counts them once.
const std::string WideScript =
    "    call DisplayText(\"\u653b\u6483 \u2014 \", 851983)\n"                          // 0
    "    call IssueImmediateOrder(FindUnit(\"\u5f13\u5175\"), \"thund\")\n"             // 1
    "    call IssueImmediateOrder(FindUnit(\"\u2014\"), \"Attack\")\n"                  // 2
    "    set s = \"\u2014\" + I2S(OrderId(\"stop\"))\n";                                // 3

// A didOpen as Halvex's desktop client frames a long text: unescaped, its
// place in the body given by a Halvex-Verbatim header.
std::string OpenVerbatim(const std::string& uri, const std::string& text)
{
    // It ends with the text's opening quote, so its size is the offset at which the text begins.
    // The uri is put in as it is, outside the marked stretch, and so must hold nothing that JSON
    // escapes.
    const std::string before = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
                               uri + R"(","languageId":"jass","version":1,"text":")";
    // Begins with the text's closing quote, which is not part of the marked length.
    const std::string after = R"("}}})";
    // All sizes are in bytes, and Content-Length covers the three parts together. For J, before
    // has 146 bytes and after 4, so a text of 10 bytes is framed with a length of 160 and the mark
    // "146 10".
    return "Content-Length: " + std::to_string(before.size() + text.size() + after.size()) +
           "\r\nHalvex-Verbatim: " + std::to_string(before.size()) + " " + std::to_string(text.size()) + "\r\n\r\n" +
           before + text + after;
}

// Lines of every byte JSON escapes, and UTF-8 of every length, before WideScript.
constexpr int FillerLines = 1000;
std::string Filled(const std::string& script)
{
    std::string text;
    // Each filler line is a comment, so its quotes open no string and it adds no warning or
    // literal of its own. It ends with a single "\n", and the form feed and backspace in it end no
    // line; otherwise the script's lines would be off by more than FillerLines. At 40 bytes a line
    // this makes 40,000 bytes in front of the script.
    for (int k = 0; k < FillerLines; ++k)
        text += "// \"quoted\" \\ C:\\maps \t\x1b\x01\b\f \u00e9 \u20ac \U0001f600\n";
    return text + script;
}

// Asks for the actions at a cursor, a range whose start and end are the same. The list of
// diagnostics is empty, yet the rows still expect quick fixes: the server has to find the faulty
// string in its own copy of the document and not in what the client passes along.
Json ActionsAt(const std::string& uri, int id, int line, int character)
{
    return Request(id, "textDocument/codeAction",
                   {{"textDocument", {{"uri", uri}}}, {"range", Span(line, character, character)},
                    {"context", {{"diagnostics", Json::array()}}}});
}

// The table behind LspExchange. Each name becomes part of a test's name, so it has to be unique
// and made of letters, digits and underscores only. A didOpen that the server accepts is followed
// by a publishDiagnostics, which a row must list even where it doesn't care for the warnings; a
// didOpen before initialize, or one with a bad version, gives none. Rows that end in Stop expect
// ShutDown as the last answer.
std::vector<Exchange> Exchanges()
{
    const Json attack = Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(1, 29, 35));
    return {
        {"InitializeAnswersTheCapabilitiesAndExitAfterShutdownIsSuccess",
         Framed(Initialize()) + Stop,
         {{{"id", 0},
           {"result",
            {{"capabilities",
              {{"positionEncoding", "utf-16"},
               {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
               {"hoverProvider", true},
               {"inlayHintProvider", true},
               {"completionProvider", {{"triggerCharacters", {"\""}}}},
               {"codeActionProvider", {{"codeActionKinds", {"quickfix", "refactor.rewrite"}}}},
               {"executeCommandProvider", {{"commands", {"halvex-orders.convert", "halvex-orders.annotate"}}}},
               {"experimental", {{"halvexVerbatim", true}}}}},
             {"serverInfo", {{"name", "halvex-orders"}, {"version", HALVEX_VERSION}}}}}},
          ShutDown},
         0},
        {"Utf8PositionsWhereTheClientOffersThem",
         Framed(Initialize({{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}})) + Stop,
         {{{"id", 0}, {"result", {{"capabilities", {{"positionEncoding", "utf-8"}}}}}}, ShutDown},
         0},
        {"ExitWithoutShutdownIsFailure", Start + Framed(Notification("exit")), {Initialized}, 1},
        {"TheInputsEndWithoutExitIsFailure", Start, {Initialized}, 1},
        {"RequestsBeforeInitializeAreRefusedNotificationsDropped",
         Framed(Request(1, "textDocument/hover", AtPosition(J, 0, 0))) + Open(J, "jass", "x") + Start + Stop,
         {Failure(1, -32002), Initialized, ShutDown},
         0},
        {"RequestsAfterShutdownAreInvalid",
         Start + Framed(Request(98, "shutdown")) + Framed(Request(1, "textDocument/hover", AtPosition(J, 0, 0))) +
             Framed(Notification("exit")),
         {Initialized, Answer(98, nullptr), Failure(1, -32600)},
         0},
        {"NullParamsAreNone",
         Start + FramedBody("{\"jsonrpc\": \"2.0\", \"id\": 98, \"method\": \"shutdown\", \"params\": null}") +
             Framed(Notification("exit")),
         {Initialized, Answer(98, nullptr)},
         0},
        {"InitializeTwiceIsInvalid", Start + Framed(Initialize()) + Stop, {Initialized, Failure(0, -32600), ShutDown}, 0},
        {"UnknownMethodsAndNotifications",
         Start + Framed(Request(1, "workspace/frobnicate")) + Framed(Notification("workspace/frobnicated")) +
             Framed(Notification("$/setTrace", {{"value", "off"}})) + Stop,
         {Initialized, Failure(1, -32601), ShutDown},
         0,
         "no notification workspace/frobnicated"},
        {"MalformedJsonIsAParseErrorAndTheServerGoesOn",
         Start + FramedBody("{\"jsonrpc\": \"2.0\", \"id\": 1, ") + FramedBody("") + FramedBody("[1,") + Stop,
         {Initialized, Failure(nullptr, -32700), Failure(nullptr, -32700), Failure(nullptr, -32700), ShutDown},
         0},
        {"MalformedHeadersAreParseErrorsAndTheNextMessageIsRead",
         Start + "Content-Type: text/plain\r\n\r\n{}" + "Content-Length: many\r\n\r\n{}" +
             "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}" +
             "Content-Length: 2\r\nno colon here\r\n\r\n{}" + "Content-Length: 2\r\nX-Long: " + std::string(5000, 'a') +
             "\r\n\r\n{}" + "Content-Length: 2\r\nHalvex-Verbatim: 1\r\n\r\n{}" +
             "Content-Length: 2\r\nHalvex-Verbatim: 1 x\r\n\r\n{}" + [] {
                 // This block of headers has no empty line at its end; the "\r\n{}" added after
                 // the call supplies it along with the body. The row sends eight bad blocks and
                 // expects eight errors, so the {} behind a refused block must not be answered as
                 // a message of its own, and the shutdown after them must still be found.
                 std::string many = "Content-Length: 2\r\n";
                 // Each of these headers has a name, a colon and a value. Together they take 550
                 // bytes, ten of 13 and thirty of 14, far fewer than the 5000 of the X-Long value
                 // above, so this block tries the number of headers and not their length.
                 for (int k = 0; k < 40; ++k)
                     many += "X-Header: " + std::to_string(k) + "\r\n";
                 // Still open: the line that closes the block is added by the caller.
                 return many;
             }() + "\r\n{}" +
             Stop,
         {Initialized, Failure(nullptr, -32700), Failure(nullptr, -32700), Failure(nullptr, -32700),
          Failure(nullptr, -32700), Failure(nullptr, -32700), Failure(nullptr, -32700), Failure(nullptr, -32700),
          Failure(nullptr, -32700), ShutDown},
         0},
        {"AMessageOverTheLimitIsSkippedUnread",
         Start +
             [] {
                 // A frame inside the skipped body, past the limit, is no message.
                 const std::string body = std::string(67200000, '[') + Framed(Request(7, "shutdown")) + "]";
                 // The inner frame begins at byte 67,200,000, which is 91,136 past the limit of
                 // 67,108,864. A reader that skipped only up to the limit would come upon it and
                 // answer a request with the id 7. The row allows one error with a null id and
                 // then the answer to the real shutdown, so the whole announced length has to be
                 // skipped.
                 return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
             }() +
             Stop,
         {Initialized, Failure(nullptr, -32600), ShutDown},
         0,
         "over the limit of 67108864"},
        {"InvalidRequests",
         Start + FramedBody("[1, 2]") + FramedBody("{\"id\": 1, \"method\": \"shutdown\"}") +
             FramedBody("{\"jsonrpc\": \"2.0\", \"id\": 2, \"method\": 7}") +
             FramedBody("{\"jsonrpc\": \"2.0\", \"id\": {\"a\": 1}, \"method\": \"shutdown\"}") +
             FramedBody("{\"jsonrpc\": \"2.0\", \"id\": 3, \"method\": \"shutdown\", \"params\": 5}") +
             FramedBody("{\"jsonrpc\": \"2.0\", \"id\": 4}") + FramedBody(std::string(100, '[') + std::string(100, ']')) + Stop,
         {Initialized, Failure(nullptr, -32600), Failure(1, -32600), Failure(2, -32600), Failure(nullptr, -32600),
          Failure(3, -32600), Failure(4, -32600), Failure(nullptr, -32600), ShutDown},
         0},
        {"WrongParamsAreInvalidParams",
         Start + Open(J, "jass", JassScript) + Framed(Request(1, "textDocument/hover", {{"textDocument", {{"uri", J}}}})) +
             Framed(Request(2, "textDocument/hover", AtPosition(J, -1, 0))) +
             Framed(Request(3, "textDocument/inlayHint", {{"textDocument", {{"uri", J}}}, {"range", 5}})) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, Failure(1, -32602), Failure(2, -32602),
          Failure(3, -32602), ShutDown},
         0},
        // Read as integers, 1.5 would be 1 and 1e300 undefined; neither is a
        // position or a version.
        {"NumbersThatAreNotWholeAreWrongParams",
         Start + Open(J, "jass", JassScript) +
             Framed(Request(1, "textDocument/hover",
                            {{"textDocument", {{"uri", J}}}, {"position", {{"line", 1.5}, {"character", 33}}}})) +
             Framed(Request(2, "textDocument/hover",
                            {{"textDocument", {{"uri", J}}}, {"position", {{"line", 1}, {"character", 1e300}}}})) +
             Framed(Notification("textDocument/didChange", {{"textDocument", {{"uri", J}, {"version", 2.5}}},
                                                            {"contentChanges", {{{"text", "x"}}}}})) +
             Framed(Notification("textDocument/didOpen",
                                 {{"textDocument", {{"uri", L}, {"languageId", "lua"}, {"version", 1e300}, {"text", LuaScript}}}})) +
             Framed(Request(3, "textDocument/hover", AtPosition(J, 1, 33))) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, Failure(1, -32602), Failure(2, -32602),
          Answer(3, attack), ShutDown},
         0,
         "a version that is not a whole number"},
        {"ACancelledRequestIsAnsweredRequestCancelled",
         Start + Open(J, "jass", JassScript) + Framed(Request(1, "textDocument/hover", AtPosition(J, 1, 33))) +
             Framed(Notification("$/cancelRequest", {{"id", 1}})) +
             Framed(Notification("$/cancelRequest", {{"id", 77}})) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, Failure(1, -32800), ShutDown},
         0},
        {"NotificationsForUnopenedDocumentsAreIgnoredAndLoggedWithoutControlBytes",
         Start +
             Framed(Notification("textDocument/didChange",
                                 {{"textDocument", {{"uri", "file:///\x1b[2J\xc2\x9bx.j"}, {"version", 2}}},
                                  {"contentChanges", {{{"text", "x"}}}}})) +
             Framed(Notification("textDocument/didClose", {{"textDocument", {{"uri", J}}}})) +
             Framed(Request(1, "textDocument/hover", AtPosition(J, 0, 0))) + Stop,
         {Initialized, Answer(1, nullptr), ShutDown},
         0,
         "didChange for file:///\\x1b[2J\\xc2\\x9bx.j, which is not open"},
        {"HoverOnEachFormOfLiteral",
         Start + Open(J, "jass", JassScript) + Open(L, "lua", LuaScript) +
             Framed(Request(1, "textDocument/hover", AtPosition(J, 1, 33))) +
             Framed(Request(2, "textDocument/hover", AtPosition(J, 2, 42))) +
             Framed(Request(3, "textDocument/hover", AtPosition(J, 3, 40))) +
             Framed(Request(4, "textDocument/hover", AtPosition(J, 4, 37))) +
             Framed(Request(5, "textDocument/hover", AtPosition(J, 8, 36))) +
             Framed(Request(6, "textDocument/hover", AtPosition(J, 1, 45))) +
             Framed(Request(7, "textDocument/hover", AtPosition(J, 7, 30))) +
             Framed(Request(8, "textDocument/hover", AtPosition(J, 7, 60))) +
             Framed(Request(9, "textDocument/hover", AtPosition(L, 1, 30))) +
             Framed(Request(10, "textDocument/hover", AtPosition(L, 4, 25))) +
             Framed(Request(11, "textDocument/hover", AtPosition(L, 2, 22))) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, attack), Answer(2, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(2, 40, 47))),
          Answer(3, Hovered("`smart` \u2014 `851971` (`0xd0003`)", Span(3, 40, 46))),
          Answer(4, Hovered("`thunderbolt` \u2014 `852095` (`0xd007f`)", Span(4, 36, 49))),
          Answer(5, Hovered("(no string) \u2014 `851976` (`0xd0008`)", Span(8, 34, 40))), Answer(6, nullptr),
          Answer(7, nullptr), Answer(8, nullptr),
          Answer(9, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(1, 29, 36))), Answer(10, nullptr),
          Answer(11, Hovered("`stop` \u2014 `851972` (`0xd0004`)", Span(2, 20, 26))), ShutDown},
         0},
        {"InlayHintsNameEachIdentifierLikeAnnotate",
         Start + Open(J, "jass", JassScript) +
             Framed(Request(1, "textDocument/inlayHint", {{"textDocument", {{"uri", J}}}, {"range", {{"start", At(0, 0)}, {"end", At(11, 0)}}}})) +
             Framed(Request(2, "textDocument/inlayHint", {{"textDocument", {{"uri", J}}}, {"range", {{"start", At(3, 0)}, {"end", At(8, 0)}}}})) +
             Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, {{{"position", At(1, 35)}, {"label", "attack"}}, {{"position", At(2, 47)}, {"label", "attack"}},
                     {{"position", At(3, 46)}, {"label", "smart"}}, {{"position", At(8, 40)}, {"label", "(no string)"}}}),
          Answer(2, {{{"position", At(3, 46)}, {"label", "smart"}}}), ShutDown},
         0},
        {"NoInlayHintsOnALineThatEndsWithTheCommentAnnotateWrites",
         Start + Open(J, "jass", AnnotatedScript) + Open(L, "lua", "x = 851983 -- attack\ny = 851983 // attack\n") +
             Framed(Request(1, "textDocument/inlayHint", {{"textDocument", {{"uri", J}}}, {"range", {{"start", At(0, 0)}, {"end", At(6, 0)}}}})) +
             Framed(Request(2, "textDocument/inlayHint", {{"textDocument", {{"uri", J}}}, {"range", {{"start", At(2, 30)}, {"end", At(3, 0)}}}})) +
             Framed(Request(3, "textDocument/inlayHint", {{"textDocument", {{"uri", L}}}, {"range", {{"start", At(0, 0)}, {"end", At(2, 0)}}}})) +
             Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, {{{"position", At(1, 42)}, {"label", "attack"}},
                     {{"position", At(3, 23)}, {"label", "attack"}}, {{"position", At(3, 38)}, {"label", "move"}},
                     {{"position", At(4, 23)}, {"label", "attack"}}, {{"position", At(4, 38)}, {"label", "(no string)"}},
                     {{"position", At(5, 42)}, {"label", "attack"}}}),
          Answer(2, Json::array()),
          Answer(3, {{{"position", At(1, 10)}, {"label", "attack"}}}), ShutDown},
         0},
        {"CompletionInAStringPassedToAnOrderFunction",
         Start + Open(L, "lua", LuaScript) + Framed(Request(1, "textDocument/completion", AtPosition(L, 3, 27))) +
             Framed(Request(2, "textDocument/completion", AtPosition(L, 4, 10))) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, {{{"label", "thunderbolt"}, {"detail", "852095"},
                      {"textEdit", {{"range", Span(3, 22, 27)}, {"newText", "thunderbolt"}}}},
                     {{"label", "thunderclap"}, {"detail", "852096"}}}),
          Answer(2, Json::array()), ShutDown},
         0},
        {"AJassStringRunningOnOverItsLineEndCompletesFromItsQuoteToTheCursor",
         Start + Open(J, "jass", UnclosedJassScript) + Framed(Request(1, "textDocument/completion", AtPosition(J, 1, 37))) +
             Framed(Request(2, "textDocument/completion", AtPosition(J, 1, 36))) +
             Framed(Request(3, "textDocument/completion", AtPosition(J, 2, 0))) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, {{{"label", "manaburn"}, {"textEdit", {{"range", Span(1, 33, 37)}, {"newText", "manaburn"}}}},
                     {{"label", "manaflareon"}}, {{"label", "manaflareoff"}}, {{"label", "manashieldon"}},
                     {{"label", "manashieldoff"}}}),
          Answer(2, {{{"label", "manaburn"}, {"textEdit", {{"range", Span(1, 33, 36)}}}}, {{"label", "manaflareon"}},
                     {{"label", "manaflareoff"}}, {{"label", "manashieldon"}}, {{"label", "manashieldoff"}}}),
          Answer(3, Json::array()), ShutDown},
         0},
        // Completion and the warning agree: the strings that begin with what
        // is written come first, the fewest letters to add first, then the
        // nearest by edits ("manash" is two edits from "banish", six from
        // "manashieldon").
        {"SuggestionsBeginWithWhatIsWrittenThenTheNearest",
         Start +
             Open(J, "jass",
                  "call IssueImmediateOrder(u, \"manash\")\n"
                  "call IssueImmediateOrder(u, \"manashieldof\")\n") +
             Framed(Request(1, "textDocument/completion", AtPosition(J, 0, 35))) +
             Framed(Request(2, "textDocument/codeAction", {{"textDocument", {{"uri", J}}}, {"range", Span(0, 30, 30)}, {"context", {{"diagnostics", Json::array()}}}})) +
             Stop,
         {Initialized,
          Published(J, {{{"range", Span(0, 28, 36)},
                         {"message", "\"manash\" is no order string; did you mean \"manashieldon\" or \"manashieldoff\" or \"banish\""}},
                        {{"range", Span(1, 28, 42)},
                         {"message", "\"manashieldof\" is no order string; did you mean \"manashieldoff\" or \"manashieldon\""}}}),
          Answer(1, {{{"label", "manashieldon"}, {"sortText", "000"}}, {{"label", "manashieldoff"}, {"sortText", "001"}}}),
          Answer(2, {{{"title", "Replace with \"manashieldon\""}, {"isPreferred", true}},
                     {{"title", "Replace with \"manashieldoff\""}, {"isPreferred", false}},
                     {{"title", "Replace with \"banish\""}, {"isPreferred", false}}}),
          ShutDown},
         0},
        {"DiagnosticsForStringsThatAreNoOrderStrings",
         Start + Open(J, "jass", JassScript) + Stop,
         {Initialized,
          Published(J, {{{"range", Span(5, 36, 50)}, {"severity", 2},
                         {"message", "\"thunderbolts\" is no order string; did you mean \"thunderbolt\""}},
                        {{"range", Span(6, 36, 44)}, {"severity", 2},
                         {"message", "\"Attack\" differs from the order string \"attack\" only in case: order strings are lower case"}}}),
          ShutDown},
         0},
        {"QuickFixesAndRewrites",
         Start + Open(J, "jass", JassScript) + Open(L, "lua", LuaScript) +
             Framed(Request(1, "textDocument/codeAction", {{"textDocument", {{"uri", J}}}, {"range", Span(5, 40, 40)}, {"context", {{"diagnostics", Json::array()}}}})) +
             Framed(Request(2, "textDocument/codeAction", {{"textDocument", {{"uri", J}}}, {"range", Span(6, 38, 38)}, {"context", {{"diagnostics", Json::array()}}}})) +
             Framed(Request(3, "textDocument/codeAction", {{"textDocument", {{"uri", J}}}, {"range", Span(1, 33, 33)}, {"context", {{"diagnostics", Json::array()}}}})) +
             Framed(Request(4, "textDocument/codeAction", {{"textDocument", {{"uri", J}}}, {"range", Span(8, 16, 16)}, {"context", {{"diagnostics", Json::array()}}}})) +
             Framed(Request(5, "textDocument/codeAction", {{"textDocument", {{"uri", L}}}, {"range", Span(2, 24, 24)}, {"context", {{"diagnostics", Json::array()}}}})) +
             Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, {{{"title", "Replace with \"thunderbolt\""}, {"kind", "quickfix"}, {"isPreferred", true},
                      {"edit", {{"changes", {{J, {{{"range", Span(5, 37, 49)}, {"newText", "thunderbolt"}}}}}}}}}}),
          Answer(2, {{{"kind", "quickfix"}, {"edit", {{"changes", {{J, {{{"range", Span(6, 37, 43)}, {"newText", "attack"}}}}}}}}}}),
          Answer(3, {{{"title", "Replace with OrderId(\"attack\")"}, {"kind", "refactor.rewrite"},
                      {"edit", {{"changes", {{J, {{{"range", Span(1, 29, 35)}, {"newText", "OrderId(\"attack\")"}}}}}}}}}}),
          Answer(4, {{{"title", "Replace with 851972"}, {"kind", "refactor.rewrite"},
                      {"edit", {{"changes", {{J, {{{"range", Span(8, 16, 31)}, {"newText", "851972"}}}}}}}}}}),
          Answer(5, {{{"title", "Replace with 851972 --[[stop]]"},
                      {"edit", {{"changes", {{L, {{{"range", Span(2, 12, 27)}, {"newText", "851972 --[[stop]]"}}}}}}}}}}),
          ShutDown},
         0},
        {"IncrementalEditsInUtf16PositionsClampedToTheDocument",
         Start + Open(J, "jass", "call X(\"\xc3\xa9\xf0\x9f\x98\x80\", 1)\n") +
             Framed(Notification("textDocument/didChange",
                                 {{"textDocument", {{"uri", J}, {"version", 2}}},
                                  {"contentChanges", {{{"range", Span(0, 14, 15)}, {"text", "851983"}},
                                                      {{"range", Span(0, 0, 0)}, {"text", "\n"}},
                                                      {{"range", Span(9, 0, 0)}, {"text", "call IssueImmediateOrder(u, \"stopp\")"}}}}})) +
             Framed(Request(1, "textDocument/hover", AtPosition(J, 1, 16))) +
             Framed(Request(2, "textDocument/hover", AtPosition(J, 1, 999))) +
             Framed(Request(3, "textDocument/hover", AtPosition(J, 5, 0))) + Stop,
         {Initialized, Published(J),
          Published(J, {{{"range", Span(2, 28, 35)}, {"message", "\"stopp\" is no order string; did you mean \"stomp\" or \"stop\""}}}),
          Answer(1, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(1, 14, 20))), Answer(2, nullptr),
          Answer(3, nullptr), ShutDown},
         0},
        {"ThreeByteCharactersBeforeALiteralAreOneUtf16UnitEach",
         Start + Open(J, "jass", WideScript) + Framed(Request(1, "textDocument/hover", AtPosition(J, 0, 33))) +
             Framed(Request(2, "textDocument/inlayHint",
                            {{"textDocument", {{"uri", J}}}, {"range", {{"start", At(0, 0)}, {"end", At(4, 0)}}}})) +
             Framed(Request(3, "textDocument/completion", AtPosition(J, 1, 51))) + Framed(ActionsAt(J, 4, 0, 33)) +
             Framed(ActionsAt(J, 5, 2, 47)) + Framed(ActionsAt(J, 6, 3, 32)) + Stop,
         {Initialized,
          Published(J, {{{"range", Span(1, 45, 52)}}, {{"range", Span(2, 44, 52)}}}),
          Answer(1, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(0, 30, 36))),
          Answer(2, {{{"position", At(0, 36)}, {"label", "attack"}}}),
          Answer(3, {{{"label", "thunderbolt"}, {"textEdit", {{"range", Span(1, 46, 51)}}}},
                     {{"label", "thunderclap"}, {"textEdit", {{"range", Span(1, 46, 51)}}}}}),
          Answer(4, {{{"title", "Replace with OrderId(\"attack\")"},
                      {"edit", {{"changes", {{J, {{{"range", Span(0, 30, 36)}}}}}}}}}}),
          Answer(5, {{{"title", "Replace with \"attack\""},
                      {"edit", {{"changes", {{J, {{{"range", Span(2, 45, 51)}}}}}}}}}}),
          Answer(6, {{{"title", "Replace with 851972"},
                      {"edit", {{"changes", {{J, {{{"range", Span(3, 22, 37)}}}}}}}}}}),
          ShutDown},
         0},
        {"ADocumentFramedVerbatimReadsAsItsEscapedFormDoes",
         Start + OpenVerbatim(J, Filled(WideScript)) +
             Framed(Request(1, "textDocument/hover", AtPosition(J, FillerLines, 33))) + Stop,
         {Initialized,
          Published(J, {{{"range", Span(FillerLines + 1, 45, 52)}}, {{"range", Span(FillerLines + 2, 44, 52)}}}),
          Answer(1, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(FillerLines, 30, 36))), ShutDown},
         0},
        // 851976 has no string: OrderId("-") would give 0.
        {"AnIdentifierWithoutAStringHasNoRewrite",
         Start + Open(J, "jass", JassScript) + Framed(ActionsAt(J, 1, 8, 36)) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}}, Answer(1, Json::array()), ShutDown},
         0},
        // The file's last offset is inside a string left open there.
        {"CompletionAtTheEndOfTheFileInAStringLeftOpen",
         Start + Open(J, "jass", "call IssueImmediateOrder(u, \"mana") +
             Framed(Request(1, "textDocument/completion", AtPosition(J, 0, 33))) + Stop,
         {Initialized, {{"method", "textDocument/publishDiagnostics"}},
          Answer(1, {{{"label", "manaburn"}, {"textEdit", {{"range", Span(0, 29, 33)}, {"newText", "manaburn"}}}},
                     {{"label", "manaflareon"}}, {{"label", "manaflareoff"}}, {{"label", "manashieldon"}},
                     {{"label", "manashieldoff"}}}),
          ShutDown},
         0},
        {"ClosingADocumentTakesItsWarningsBack",
         Start + Open(J, "jass", JassScript) +
             Framed(Notification("textDocument/didClose", {{"textDocument", {{"uri", J}}}})) +
             Framed(Request(1, "textDocument/hover", AtPosition(J, 1, 33))) + Stop,
         {Initialized, Published(J, {{{"severity", 2}}, {{"severity", 2}}}), Published(J), Answer(1, nullptr), ShutDown},
         0},
    };
}

// Holds no state: each row starts a server of its own, so documents opened in one row are unknown
// in the next and rows can be put in any order.
class LspExchange : public testing::TestWithParam<Exchange> {};

// Gives the server a row's whole input, splits its output into messages and compares them one by
// one with the answers, then checks the exit status and standard error.
TEST_P(LspExchange, AnswersInOrder)
{
    // A reference into the table that gtest keeps for the length of the run, so the large inputs
    // are not copied.
    const Exchange& exchange = GetParam();
    // The input is complete before the first answer is read. A cancellation therefore stands in
    // the input right behind the request it names, and its row expects that request to be answered
    // with -32800 and not with a hover.
    const ProgramRun run = RunServer({"--lsp"}, exchange.sent);
    const std::vector<Json> got = Messages(run.out);
    // Stops here on a difference, since the loop below takes answers by the index of got and would
    // read past the end of the shorter list. Both streams are printed because a missing answer is
    // often explained by what was logged.
    ASSERT_EQ(got.size(), exchange.answers.size()) << run.out << "\n" << run.err;
    // Compared place by place, so an answer that comes out of turn fails even if it is right in
    // itself.
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_TRUE(Holds(got[k], exchange.answers[k])) << "answer " << k << ": " << got[k].dump() << "\nwanted "
                                                        << exchange.answers[k].dump();
    // Checked after the answers, so that a wrong status comes with the answers' own failures where
    // there are some.
    EXPECT_EQ(run.status, exchange.status) << run.err;
    // Looks for a part only, as the log may hold other lines too.
    EXPECT_NE(run.err.find(exchange.logged), std::string::npos) << run.err;
    // Text from a client, such as the uri with an escape byte in it, must reach the log in a
    // written-out form like \x1b. A line feed is the only byte below 0x20 let through. The cast is
    // needed where char is signed: the UTF-8 byte 0xe2 would be -30 there and fail the comparison
    // though it is no control byte.
    for (const char c : run.err)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << run.err;
}

// The function at the end gives each test its row's name in place of a number, so a single row can
// be picked with gtest's filter.
INSTANTIATE_TEST_SUITE_P(Exchanges, LspExchange, testing::ValuesIn(Exchanges()),
                         [](const testing::TestParamInfo<Exchange>& info) { return info.param.name; });

// vscode-languageclient adds --stdio after the arguments it was given; other
// clients' settings put it before. Other arguments are a wrong command.
TEST(LspStart, StdioBeforeOrAfterLspServesTheSame)
{
    // The shortest complete session, so that a difference between the runs can come only from the
    // arguments.
    const std::string sent = Framed(Initialize()) + Stop;
    // The run that the two others are measured against. Its status is asserted first, as two runs
    // that fail alike would prove nothing.
    const ProgramRun plain = RunServer({"--lsp"}, sent);
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Both orders have to give the same bytes on both streams, not merely answers that match, so
    // --stdio may not even add a line to the log.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--lsp", "--stdio"}, std::vector<std::string>{"--stdio", "--lsp"}}) {
        const ProgramRun run = RunServer(arguments, sent);
        EXPECT_EQ(run.status, 0) << arguments.front() << "\n" << run.err;
        EXPECT_EQ(run.out, plain.out) << arguments.front();
        EXPECT_EQ(run.err, plain.err) << arguments.front();
    }
    // The last argument labels a failure here, since it is different in each of the three
    // commands, while the first is "--lsp" in two of them.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--stdio"}, std::vector<std::string>{"--lsp", "--lsp"},
          std::vector<std::string>{"--lsp", "--stdio", "x"}}) {
        // The same valid session is offered as input. A program that took the command after all
        // would answer it, so the empty output shows that it stopped at its arguments.
        const ProgramRun run = RunServer(arguments, sent);
        // 2 keeps a wrong command apart from 1, the status of a session that ends without
        // shutdown.
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_EQ(run.out, "") << arguments.back();
        EXPECT_NE(run.err, "") << arguments.back();
    }
}

// The limit counts 32 bytes a line and 48 a literal on 64-bit and 32-bit
// builds alike: a document of empty lines, or of order literals on one line,
// that just fits is opened, and one with a line end or a literal more is not.
TEST(LspBounds, ALineCounts32BytesAndALiteral48OnEveryBuild)
{
    // Gives count literals on a single line, so that apart from the text's own bytes and one line
    // only the literals count. The space after each one keeps it apart from the next; without it
    // the digits would run together into one long number.
    const auto literals = [](std::size_t count) {
        std::string text;
        // Seven bytes for each literal, about 34 MB for the largest text, set aside at once so
        // that the text is not moved as it grows.
        text.reserve(count * 7);
        for (std::size_t k = 0; k < count; ++k)
            text += "851983 ";
        return text;
    };
    // A text and whether it fits. The cases come in pairs on either side of the limit, so a count
    // that is off by a single line or literal turns one of a pair around.
    struct Case {
        std::string text;
        // One line end more costs its byte and 32 for the line, which makes 268,435,463; one
        // literal more costs 7 bytes and 48, which makes 268,435,507. Both are past the limit of
        // 268,435,456.
        bool opened;
    };
    // 8,134,406 line ends make 8,134,407 lines: 268,435,430 bytes counted.
    // 4,880,644 literals of 7 bytes on one line: 268,435,452.
    const std::vector<Case> cases = {
        {std::string(8134406, '\n'), true},
        {std::string(8134407, '\n'), false},
        {literals(4880644), true},
        {literals(4880645), false},
    };
    // Type 1 is an error message in the protocol. The wording is left open here, as only the
    // members named are compared.
    const Json refused = {{"method", "window/showMessage"}, {"params", {{"type", 1}}}};
    std::string sent = Start;
    std::vector<Json> wanted = {Initialized};
    // Each case gets a uri of its own, so that the answers to one can't be taken for those to
    // another.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string uri = "file:///maps/" + std::to_string(k) + ".j";
        sent += Open(uri, "jass", cases[k].text);
        // A document that was opened is closed again before the next comes, which leaves the next
        // the whole limit; otherwise the second pair would be refused for what the first one
        // holds. It publishes once when opened and once when closed.
        if (cases[k].opened) {
            sent += Framed(Notification("textDocument/didClose", {{"textDocument", {{"uri", uri}}}}));
            wanted.push_back(Published(uri));
        } else {
            // A refused document needs no didClose, as it never became open.
            wanted.push_back(refused);
        }
        // The last message of either branch: the one that follows the close, or the one that
        // follows the refusal. Each case thus adds two messages, and the session has ten with the
        // first and the last.
        wanted.push_back(Published(uri));
    }
    wanted.push_back(ShutDown);
    const ProgramRun run = RunServer({"--lsp"}, sent + Stop);
    ExpectHolds(Messages(run.out), wanted);
    EXPECT_EQ(run.status, 0) << run.err;
}

// At an empty string every order string is offered, as --list names them,
// and none of the entries that have no string.
TEST(LspCompletion, AnEmptyStringOffersEveryOrderString)
{
    // The expected set comes from the program itself and not from a list in this file, so an order
    // added to its table needs no change here.
    const ProgramRun list = RunProgram(Paths.program, {"--list", "--json"}, "");
    ASSERT_EQ(list.status, 0) << list.err;
    // From the order string to the identifier, written out in digits.
    std::map<std::string, std::string> wanted;
    for (const Json& entry : Json::parse(list.out)) {
        // An entry without a string has null there. The identifier is a number in the list but
        // text in a completion's detail, such as "852095", hence the conversion.
        if (!entry["string"].is_null())
            wanted[entry["string"]] = std::to_string(entry["id"].get<int>());
    }
    // Column 29 lies between the two quotes: the call's name ends at column 24, and after the
    // bracket, "u", the comma and the space the opening quote is at 28.
    const std::string sent = Start + Open(J, "jass", "call IssueImmediateOrder(u, \"\")\n") +
                             Framed(Request(1, "textDocument/completion", AtPosition(J, 0, 29))) + Stop;
    const ProgramRun run = RunServer({"--lsp"}, sent);
    const std::vector<Json> got = Messages(run.out);
    // Of the answer itself only the id is asked for; its items are compared below, where a
    // difference is easier to read.
    ExpectHolds(got, {Initialized, {{"method", "textDocument/publishDiagnostics"}}, {{"id", 1}}, ShutDown});
    // The line after this one takes the third message, which must exist.
    ASSERT_EQ(got.size(), 4u) << run.err;
    // The third message, after the answer to initialize and the publishDiagnostics for the
    // didOpen.
    const Json& items = got[2]["result"];
    // "-" is what a missing string would look like as a label. It gets a check of its own so that
    // the failure names the cause and not just two maps that differ.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const Json& item) { return item["label"] == "-"; }), 0)
        << "entries without a string offered as \"-\"";
    // Every order string with its identifier, none twice, in whatever order they are ranked.
    std::map<std::string, std::string> offered;
    // Keyed by label, two items with the same label leave one entry here, and the later one's
    // detail wins.
    for (const Json& item : items)
        offered[item["label"]] = item["detail"];
    EXPECT_EQ(offered, wanted);
    // Finds what the map hides: a string offered twice gives equal maps but one item too many.
    EXPECT_EQ(items.size(), wanted.size());
    EXPECT_EQ(run.status, 0) << run.err;
}

// Four documents of 64 MB fill the 256 MiB the open documents may hold but
// for 12 MiB; 13 MB more, opened or typed, closes the document concerned
// (its hover answers nothing), and what a closed one held is free again.
// Their indexes count: 9 MB of empty lines cost more than the whole limit.
// Not in the table: its input is built only for this run.
TEST(LspBounds, TheOpenDocumentsStayWithinTheirLimitTogether)
{
    // Exactly 64,000,000 bytes with a literal at the front, which the hovers below use to see
    // whether a document is still open. With 32 bytes for its line and 48 for the literal each one
    // counts 64,000,080, and four count 256,000,320. That leaves 12,435,136 of the limit.
    const std::string full = "851983" + std::string(64000000 - 6, ' ');
    // One line without literals, counted as 13,000,032 bytes: too much beside the four documents,
    // but not once one of them is gone.
    const std::string more(13000000, ' ');
    const std::string uri = "file:///maps/";
    // Refused with nothing else open: 9,000,001 lines of 32 bytes and the text itself make
    // 297,000,032. It must also leave nothing behind, or the four documents that follow would not
    // fit.
    std::string sent = Start + Open(uri + "lines.j", "jass", std::string(9000000, '\n'));
    for (int k = 0; k < 4; ++k)
        sent += Open(uri + std::to_string(k) + ".j", "jass", full);
    // Refused, as the total would be 269,000,352. The four documents that are open stay so.
    sent += Open(uri + "more.j", "jass", more);
    // An insertion at the very start of 0.j, which would need as much again. The edit can't simply
    // be dropped, as the client's text and the server's would then differ; the document is closed
    // instead and its share given back.
    sent += Framed(Notification("textDocument/didChange",
                                {{"textDocument", {{"uri", uri + "0.j"}, {"version", 2}}},
                                 {"contentChanges", {{{"range", Span(0, 0, 0)}, {"text", more}}}}}));
    // Answered with null although the literal was there, because 0.j is no longer open.
    sent += Framed(Request(1, "textDocument/hover", AtPosition(uri + "0.j", 0, 1)));
    // The same document as before now fits: three documents at 192,000,240 and this one make
    // 205,000,272. The hover on 1.j shows that the refusals did not touch the other documents.
    sent += Open(uri + "more.j", "jass", more) + Framed(Request(2, "textDocument/hover", AtPosition(uri + "1.j", 0, 1)));
    sent += Stop;
    const ProgramRun run = RunServer({"--lsp"}, sent);
    // Only the kind of message is compared; which document it is about is seen from the
    // publishDiagnostics that follows it and from the log.
    const Json refused = {{"method", "window/showMessage"}, {"params", {{"type", 1}}}};
    // Each refusal is a pair, the message shown and then a publishDiagnostics for the document
    // concerned, in the same order as the input. For 0.j that second part comes although it had
    // been open, which takes its warnings back.
    const std::vector<Json> wanted = {Initialized,
                                      refused,
                                      Published(uri + "lines.j"),
                                      Published(uri + "0.j"),
                                      Published(uri + "1.j"),
                                      Published(uri + "2.j"),
                                      Published(uri + "3.j"),
                                      refused,
                                      Published(uri + "more.j"),
                                      refused,
                                      Published(uri + "0.j"),
                                      Answer(1, nullptr),
                                      Published(uri + "more.j"),
                                      Answer(2, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(0, 0, 6))),
                                      ShutDown};
    const std::vector<Json> got = Messages(run.out);
    ASSERT_EQ(got.size(), wanted.size()) << run.err;
    // Reached only with lists of equal length, so both can be read by the same index.
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_TRUE(Holds(got[k], wanted[k])) << "answer " << k << ": " << got[k].dump() << "\nwanted " << wanted[k].dump();
    // The size logged is that of the text alone, without the bytes counted for its lines and
    // literals, while the limit it names is for the whole count.
    EXPECT_NE(run.err.find("opening file:///maps/more.j (13000000 bytes) would take the open documents past 268435456 bytes"),
              std::string::npos)
        << run.err;
    // An edit is logged in words of its own, so the log tells which of the two closed a document.
    EXPECT_NE(run.err.find("an edit of file:///maps/0.j would take"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("opening file:///maps/lines.j (9000000 bytes) would take"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 0);
}

// A script sent whole is read where it lies in the message: written by hand,
// with every escape JSON has and raw UTF-8, and long enough that the program's
// reads of its input split escapes and sequences, its text is what
// nlohmann's parser reads, with the text before the other members or after
// them, and once more after a didChange that names its text twice.
TEST(LspReading, ATextSentWholeIsKeptAsSent)
{
    const std::string piece = R"(a\"b\\c\/d\be\ff\ng\rh\ti\u00e9\u20AC\ud83d\ude00 )"
                              "\xc3\xa9\xf0\x9f\x98\x80" R"( \\u\\n\\\\ \\\"x)";
    std::string escaped;
    // The piece is 73 bytes long, so this takes 4110 of them, 300,030 bytes. As 73 is odd, the
    // pieces fall at shifting places against blocks of an even size.
    while (escaped.size() < 300000)
        escaped += piece;
    // Cut at a whole number of pieces, 73,000 bytes: a cut within an escape would leave a body
    // that is no JSON.
    const std::string second = escaped.substr(0, 1000 * piece.size());
    // The long text comes before the uri and the language, so it has been read before it is known
    // which document it belongs to.
    const std::string textFirst = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"text":")" +
                                  escaped + R"(","uri":")" + J + R"(","languageId":"jass","version":1}}})";
    const std::string textLast = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" + L +
                                 R"(","languageId":"lua","version":1,"text":")" + escaped + R"("}}})";
    // Here too the change comes before the document it is for. It has no range, so it replaces the
    // whole text, and of its two members named "text" the later and shorter one has to win, as it
    // does with nlohmann's parser.
    const std::string changed = R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"contentChanges":[{"text":")" +
                                escaped + R"(","text":")" + second + R"("}],"textDocument":{"uri":")" + L +
                                R"(","version":2}}})";
    // Reads a document's text back from the server: the command answers with the annotated text,
    // and as this one holds no identifier to annotate, that is the text as it was kept.
    const auto annotate = [](int id, const std::string& uri) {
        return Framed(Request(id, "workspace/executeCommand", {{"command", "halvex-orders.annotate"}, {"arguments", {uri}}}));
    };
    // The third annotate has to stand behind the change, and the second before it, to see the text
    // of L in both states.
    const std::string sent = Start + FramedBody(textFirst) + FramedBody(textLast) + annotate(1, J) + annotate(2, L) +
                             FramedBody(changed) + annotate(3, L) + Stop;
    const ProgramRun run = RunServer({"--lsp"}, sent);
    // The expected text comes from nlohmann's parser on the very same body, so no second,
    // unescaped copy has to be kept in step with the piece by hand.
    const std::string text = Json::parse(textFirst)["params"]["textDocument"]["text"];
    // Makes one text good for the answers about J and L alike.
    ASSERT_EQ(text, Json::parse(textLast)["params"]["textDocument"]["text"]);
    const std::string changedText = Json::parse(changed)["params"]["contentChanges"][0]["text"];
    // Unescaped, a piece has 44 bytes, so the texts have 44,000 and 180,840. Were they equal, the
    // third answer could not tell the later member from the earlier one.
    ASSERT_LT(changedText.size(), text.size()) << "the change's last text is the one kept";
    // The change is followed by a publishDiagnostics for L before the third answer; J gets no
    // second one.
    ExpectHolds(Messages(run.out),
                {Initialized, Published(J), Published(L), Answer(1, {{"text", text}}), Answer(2, {{"text", text}}),
                 Published(L), Answer(3, {{"text", changedText}}), ShutDown});
    EXPECT_EQ(run.status, 0) << run.err;
}

// Each edit's cost replaces what the document cost before it: sixty edits of
// a 16 MB script, each adding a line, would pass the limit three times over
// if they only added.
TEST(LspBounds, ManyEditsOfALargeDocumentKeepItOpen)
{
    // Not a uri used elsewhere in the file, so a logged refusal can be placed at once.
    const std::string uri = "file:///maps/large.j";
    std::string sent = Start + Open(uri, "jass", "851983" + std::string(16000000, ' '));
    std::vector<Json> wanted = {Initialized, Published(uri)};
    for (int k = 0; k < 60; ++k) {
        sent += Framed(Notification("textDocument/didChange",
                                    {{"textDocument", {{"uri", uri}, {"version", k + 2}}},
                                     {"contentChanges", {{{"range", Span(k, 6, 6)}, {"text", "\n"}}}}}));
        // An edit that is accepted publishes again, even where nothing has changed in the
        // warnings.
        wanted.push_back(Published(uri));
    }
    // A closed document would answer this with null, so the hover shows that it was still open
    // after the last edit.
    sent += Framed(Request(1, "textDocument/hover", AtPosition(uri, 0, 1))) + Stop;
    wanted.push_back(Answer(1, Hovered("`attack` \u2014 `851983` (`0xd000f`)", Span(0, 0, 6))));
    wanted.push_back(ShutDown);
    const ProgramRun run = RunServer({"--lsp"}, sent);
    ExpectHolds(Messages(run.out), wanted);
    // Counted as added, the edits would come to some 960 million bytes against a limit of
    // 268,435,456, and the log would name the first one refused.
    EXPECT_EQ(run.err.find("would take the open documents past"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 0);
}

// Each kind of line end, at each of the eight places a byte can have in a
// word of eight, and the text's last bytes, which no whole word holds.
TEST(LspPositions, EachKindOfLineEndAnywhereBeginsALine)
{
    // Picked by line % 3, so the kinds follow one another in turn. A bare "\r" is followed by a
    // space or a digit and so can't join with a "\n" to make one line end of two.
    const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
    std::string text;
    Json hints = Json::array();
    // A multiple of three, so there are sixteen lines of each kind.
    constexpr int Lines = 48;
    for (int line = 0; line < Lines; ++line) {
        text += std::string(line % 9, ' ') + "851983" + ends[line % 3];
        hints.push_back({{"position", At(line, line % 9 + 6)}, {"label", "attack"}});
    }
    text += "851983\r";
    hints.push_back({{"position", At(Lines, 6)}, {"label", "attack"}});
    const std::string sent =
        Start + Open(J, "jass", text) +
        Framed(Request(1, "textDocument/inlayHint", {{"textDocument", {{"uri", J}}}, {"range", {{"start", At(0, 0)}, {"end", At(Lines + 1, 0)}}}})) +
        Stop;
    const ProgramRun run = RunServer({"--lsp"}, sent);
    // The hints are expected in the order of the text, one for each literal.
    ExpectHolds(Messages(run.out), {Initialized, Published(J), Answer(1, hints), ShutDown});
}

}  // namespace
