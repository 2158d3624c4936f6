// The annotator's line scan in the process: edge cases of both syntaxes, any
// split of the input into chunks, and lines too full to name.

#include "Annotator.h"
#include "MapscriptTestMain.h"
#include "OrderData.h"
#include "OrderIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mapscript::Syntax;

// Receives what the annotator writes and joins it into one string in the order of the calls, so
// copied input and added comments end up as they would in an output file. Both methods append at
// once and keep no view of the bytes they were given.
class Collected : public mapscript::AnnotatedText {
public:
    void Copy(std::string_view bytes) override { text += bytes; }
    void Comment(std::string_view comment) override { text += comment; }
    std::string text;
};

// Feeds input in pieces of chunk bytes (all at once for 0).
std::string Annotated(Syntax syntax, const std::string& input, std::size_t chunk = 0)
{
    // Declared before the annotator that writes to it, so it is destroyed after it.
    Collected out;
    mapscript::Annotator annotator(syntax, out);
    // Adding one keeps the step above zero for an empty input too; a step of zero would never
    // advance the loop. The 10 bytes of "x = 851983" give a step of 11 and one Feed; with chunk 3
    // the feeds start at 0, 3, 6 and 9, and substr shortens the last to one byte.
    const std::size_t step = chunk == 0 ? input.size() + 1 : chunk;
    for (std::size_t at = 0; at < input.size(); at += step)
        annotator.Feed(std::string_view(input).substr(at, step));
    // Needed before the text is read: Feed cannot know that no more input follows, so a last line
    // without a line end can only be completed here.
    annotator.Finish();
    return out.text;
}

// The text fields are std::string, not pointers, so that a row can hold a NUL byte. The expected
// text is used twice, as the result and as input for a second run.
struct Case {
    const char* name;
    Syntax syntax;
    std::string input;
    std::string expected;
};

// The same bytes can end lines differently: "\n\r" is one line end in Lua and two in Jass.
// 18446744073710403599 is 2^64 + 851983, which arithmetic wrapping at 64 bits would take for
// attack. In the NUL row the lengths 15 and 25 keep the inner NUL and also count the literal's
// closing one, which becomes a last line without an end. The last row splits its literal because
// \xff would otherwise swallow the digits after it.
const std::vector<Case> Cases = {
    {"JassLastLineWithoutEnd", Syntax::Jass, "x = 851983", "x = 851983 // attack"},
    {"LuaLastLineWithoutEnd", Syntax::Lua, "x = 851983", "x = 851983 -- attack"},
    {"CrlfKeepsTheCommentBeforeIt", Syntax::Jass, "x = 851983\r\n", "x = 851983 // attack\r\n"},
    {"BareCarriageReturnsEndLines", Syntax::Jass, "x = 851983\ry = 851986\r", "x = 851983 // attack\ry = 851986 // move\r"},
    {"LuaBareCarriageReturnsEndLines", Syntax::Lua, "x = 851983\ry = 851986", "x = 851983 -- attack\ry = 851986 -- move"},
    {"LuaNewlineThenCarriageReturnIsOneLineEnd", Syntax::Lua, "x = 851983\n\ry = 851986\n\r",
     "x = 851983 -- attack\n\ry = 851986 -- move\n\r"},
    {"JassNewlineThenCarriageReturnIsTwo", Syntax::Jass, "x = 851983\n\ry = 851986\n\r",
     "x = 851983 // attack\n\ry = 851986 // move\n\r"},
    {"EmptyLines", Syntax::Jass, "\n\r\n\n\r\r", "\n\r\n\n\r\r"},
    {"JassLineCommentEndsAtACarriageReturn", Syntax::Jass, "// 851983\rx = 851986\r", "// 851983\rx = 851986 // move\r"},
    {"JassBlockCommentOverCarriageReturns", Syntax::Jass, "/* 851983\r*/ 851986\r", "/* 851983\r*/ 851986 // move\r"},
    {"JassStringOverACarriageReturn", Syntax::Jass, "s = \"a\r851983\" + 851986\r", "s = \"a\r851983\" + 851986 // move\r"},
    {"JassRawcodeEndsWithItsLine", Syntax::Jass, "x = 'A00\ny = 851983\n", "x = 'A00\ny = 851983 // attack\n"},
    {"JassRawcodeEndsAtACarriageReturn", Syntax::Jass, "x = 'A\r851983\r\n", "x = 'A\r851983 // attack\r\n"},
    {"JassEscapeInARawcodeStopsAtTheLineEnd", Syntax::Jass, "x = '\\\r\n851983\n", "x = '\\\r\n851983 // attack\n"},
    {"JassUnclosedRawcodeLeavesItsLineUnnamed", Syntax::Jass, "x = 851983 + 'A\n", "x = 851983 + 'A\n"},
    {"JassLowerCaseDollar", Syntax::Jass, "x = $d000f\n", "x = $d000f // attack\n"},
    {"HexPrefixesAlone", Syntax::Jass, "x = 0x + $ + 0X\n", "x = 0x + $ + 0X\n"},
    {"DollarAfterAName", Syntax::Jass, "x = a$D000F\n", "x = a$D000F\n"},
    {"LeadingZerosInHex", Syntax::Lua, "x = 0x000D000F\n", "x = 0x000D000F -- attack\n"},
    {"HugeLiteral", Syntax::Lua, "x = 99999999999999999999851983\n", "x = 99999999999999999999851983\n"},
    {"TwoToTheSixtyFourPlusAnOrder", Syntax::Jass, "x = 18446744073710403599\n", "x = 18446744073710403599\n"},
    {"LuaTwoToTheSixtyFourPlusAnOrder", Syntax::Lua, "x = 18446744073710403599\n", "x = 18446744073710403599\n"},
    {"JassEndsInsideAString", Syntax::Jass, "s = \"851983", "s = \"851983"},
    {"JassEscapedQuote", Syntax::Jass, "s = \"\\\" 851983\" + 851986\n", "s = \"\\\" 851983\" + 851986 // move\n"},
    {"JassRawcodeWithDigits", Syntax::Jass, "x = '8519' + 851986\n", "x = '8519' + 851986 // move\n"},
    {"JassEndsInsideABlockComment", Syntax::Jass, "x = 851983 /* 851986\n*/ 851986\n",
     "x = 851983 /* 851986\n*/ 851986 // move\n"},
    {"JassSlashBeforeTheLineEnd", Syntax::Jass, "x = 851983 /\n", "x = 851983 / // attack\n"},
    {"LuaUnfinishedStringStopsAtItsLine", Syntax::Lua, "s = \"851983\nx = 851986\n", "s = \"851983\nx = 851986 -- move\n"},
    {"LuaUnfinishedStringStopsAtACarriageReturn", Syntax::Lua, "s = '851983\rx = 851986\r", "s = '851983\rx = 851986 -- move\r"},
    {"LuaEscapedCarriageReturn", Syntax::Lua, "s = \"a\\\r851983\" .. 851986\n", "s = \"a\\\r851983\" .. 851986 -- move\n"},
    {"LuaEscapedNewlineThenCarriageReturn", Syntax::Lua, "s = \"a\\\n\r851983\" .. 851986\n",
     "s = \"a\\\n\r851983\" .. 851986 -- move\n"},
    {"LuaBackslashZSkipsCarriageReturns", Syntax::Lua, "s = \"a\\z\r\r  851983\" .. 851986\r",
     "s = \"a\\z\r\r  851983\" .. 851986 -- move\r"},
    {"LuaBackslashZSkipsLineEnds", Syntax::Lua, "s = \"a\\z\n  851983\" .. 851986\n",
     "s = \"a\\z\n  851983\" .. 851986 -- move\n"},
    {"LuaEscapedCrlf", Syntax::Lua, "s = \"a\\\r\n851983\" .. 851986\r\n", "s = \"a\\\r\n851983\" .. 851986 -- move\r\n"},
    {"LuaLongBracketNeedsItsOwnLevel", Syntax::Lua, "s = [==[ ]=] ]] 851983 ]==] .. 851986\n",
     "s = [==[ ]=] ]] 851983 ]==] .. 851986 -- move\n"},
    {"LuaLongBracketNotClosedByAHigherLevel", Syntax::Lua, "s = [[ ]==] 851983 ]] .. 851986\n",
     "s = [[ ]==] 851983 ]] .. 851986 -- move\n"},
    {"LuaLongCommentNotClosedByAHigherLevel", Syntax::Lua, "--[=[ ]==] 851983 ]=] x = 851986\n",
     "--[=[ ]==] 851983 ]=] x = 851986 -- move\n"},
    {"LuaLongCommentToTheEnd", Syntax::Lua, "--[[ 851983", "--[[ 851983"},
    {"LuaCommentThatLooksLong", Syntax::Lua, "x = 851983 --[= 851986\n", "x = 851983 --[= 851986 -- attack\n"},
    {"LuaDashBeforeTheLineEnd", Syntax::Lua, "x = 851983 -\n", "x = 851983 - -- attack\n"},
    {"LuaTripleDotThenNumber", Syntax::Lua, "f(...851983)\n", "f(...851983)\n"},
    {"SameOrderTwice", Syntax::Lua, "x = {851983, 0xd000f}\n", "x = {851983, 0xd000f} -- attack, attack\n"},
    {"AlreadyNamedOnAnotherLineOnly", Syntax::Jass, "x = 851983\n// attack\n", "x = 851983 // attack\n// attack\n"},
    {"NotQuiteTheSameComment", Syntax::Jass, "x = 851983 // Attack\n", "x = 851983 // Attack // attack\n"},
    {"NulAndHighBytes", Syntax::Jass, std::string("x\0 = 851983 \xff\n", 15), std::string("x\0 = 851983 \xff // attack\n", 25)},
    {"HighByteAgainstTheNumber", Syntax::Jass, "x = \xff" "851983\n", "x = \xff" "851983\n"},
};

TEST(Annotator, EdgeCases)
{
    for (const Case& c : Cases) {
        EXPECT_EQ(Annotated(c.syntax, c.input), c.expected) << c.name;
        // Annotating twice must change nothing: a name the line already ends with is not added
        // again.
        EXPECT_EQ(Annotated(c.syntax, c.expected), c.expected) << c.name << ", run on its own output";
    }
}

// Chunk boundaries fall everywhere: inside "\r\n", numerals, brackets,
// escapes and the comment a line already ends with.
TEST(Annotator, AnySplitIntoChunksGivesTheSameOutput)
{
    // Each name stands for a pair of sample files, input and expected; it must contain a dot,
    // since the code below splits it there.
    const std::vector<std::pair<Syntax, std::string>> samples = {
        {Syntax::Jass, "sample.j"}, {Syntax::Lua, "sample.lua"}, {Syntax::Jass, "bare-cr.j"},
        {Syntax::Lua, "mixed-ends.lua"}, {Syntax::Jass, "stray-apostrophe.j"}};
    for (const auto& [syntax, name] : samples) {
        // "sample.j" splits at 6 into "sample" and ".j", giving "sample-input.j" and
        // "sample-expected.j".
        const std::size_t dot = name.rfind('.');
        const std::string input = ReadSample(name.substr(0, dot) + "-input" + name.substr(dot));
        const std::string expected = ReadSample(name.substr(0, dot) + "-expected" + name.substr(dot));
        // Size 1 cuts between all neighbouring bytes, while the larger sizes mix whole tokens with
        // cut ones in the same piece.
        for (std::size_t chunk : {1, 2, 3, 5, 7, 13, 64, 4096}) {
            EXPECT_EQ(Annotated(syntax, input, chunk), expected) << name << " in chunks of " << chunk;
            // The comment at the end of a line must be recognised even when it arrives in several
            // pieces, or it would be added twice.
            EXPECT_EQ(Annotated(syntax, expected, chunk), expected) << name << " again, in chunks of " << chunk;
        }
    }
    for (const Case& c : Cases) {
        for (std::size_t chunk : {1, 2, 3})
            EXPECT_EQ(Annotated(c.syntax, c.input, chunk), c.expected) << c.name << " in chunks of " << chunk;
    }
}

TEST(Annotator, ALineTooFullToNameIsCopiedAndCounted)
{
    std::string full;
    // Each round adds 7 bytes to the line but 8 to its comment, so a line longer than the limit is
    // sure to need a comment longer than the limit.
    while (full.size() < mapscript::Annotator::MaxCommentLength + 64)
        full += "851983 ";  // each literal adds ", attack"
    // The ordinary lines on both sides show that the full one spoils neither the line before nor
    // the line after it.
    const std::string input = "x = 851986\n" + full + "\nx = 851986\n";

    // Built here and not through Annotated, because the counters have to be read from the
    // annotator after Finish.
    Collected out;
    mapscript::Annotator annotator(Syntax::Jass, out);
    EXPECT_EQ(annotator.TooFullReport(), "");
    annotator.Feed(input);
    annotator.Finish();
    // The full line comes out whole and with no partial list of names.
    EXPECT_EQ(out.text, "x = 851986 // move\n" + full + "\nx = 851986 // move\n");
    EXPECT_EQ(annotator.LinesTooFull(), 1u);
    // Lines are counted from one, so the full line in the middle is 2.
    EXPECT_EQ(annotator.FirstLineTooFull(), 2u);
    EXPECT_EQ(annotator.TooFullReport(),
              "1 line(s) hold too many orders to name, the first is line 2; they are copied without a comment");
}

TEST(Annotator, ALongLineKeepsItsCommentAcrossChunks)
{
    // 3145728 bytes of x before the number, fed 1000 at a time, spread one line over more than
    // 3000 calls to Feed. The space keeps the number from being read as part of the name.
    const std::string line = std::string(3 << 20, 'x') + " 851983 // attack\n";
    EXPECT_EQ(Annotated(Syntax::Jass, line, 1000), line);
    // The last 11 characters are " // attack" and the line end. With them cut and the line end put
    // back, the annotator has to restore the line exactly.
    EXPECT_EQ(Annotated(Syntax::Jass, line.substr(0, line.size() - 11) + "\n", 1000), line);
}

TEST(OrderIndex, FindsEveryEntryByIdentifierAndString)
{
    // Each entry must be found at its own index, so this also fails if two entries share an
    // identifier or an order string.
    for (int k = 0; k < orders::OrderCount; ++k) {
        const orders::Order& order = orders::Orders[static_cast<std::size_t>(k)];
        EXPECT_EQ(mapscript::EntryOfId(order.id), k) << order.id;
        // Entries marked NoString have no text to be found by, so looking that marker up must find
        // nothing.
        EXPECT_EQ(mapscript::EntryOfString(order.str), order.str == orders::NoString ? mapscript::NotFound : k) << order.str;
    }
    // 851970 and 851977 lie right beside the known 851971 and 851976. The last value is 851983 +
    // 2^32, which would pass for attack if the identifier were cut to 32 bits.
    for (std::int64_t id : {0ll, 851970ll, 851977ll, 854300ll, -851983ll, 851983ll + (1ll << 32)})
        EXPECT_EQ(mapscript::EntryOfId(id), mapscript::NotFound) << id;
}

}  // namespace
