// What the scan reports to a literals' sink: each literal of code with its
// bytes, entry and call, and its state at each line start, from which a scan
// begun there finds what the whole scan found after it.

#include "Annotator.h"
#include "OrderIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mapscript::Literal;
using mapscript::LineState;
using mapscript::Syntax;

class NoText : public mapscript::AnnotatedText {
public:
    void Copy(std::string_view) override {}
    void Comment(std::string_view) override {}
};

// A literal as "text@begin" with its call, "text@begin>Callee", "~" for a cut-off string.
class Recorded : public mapscript::LiteralSink {
public:
    explicit Recorded(const std::string& script) : script_(script) {}

    void Found(const Literal& literal) override
    {
        std::string shown = script_.substr(literal.begin, literal.end - literal.begin) + "@" +
                            std::to_string(literal.begin);
        if (literal.kind == Literal::Kind::Integer)
            shown += "=" + std::to_string(literal.entry);
        if (literal.calleeLength > 0)
            shown += ">" + script_.substr(literal.callee, literal.calleeLength);
        if (!literal.closed)
            shown += "~";
        literals.push_back(shown);
    }
    void LineStart(std::uint64_t offset, const LineState& state) override { starts.push_back({offset, state}); }

    std::vector<std::string> literals;
    std::vector<std::pair<std::uint64_t, LineState>> starts;

private:
    const std::string& script_;
};

Recorded Scan(Syntax syntax, const std::string& script, std::uint64_t from = 0, const LineState& state = {})
{
    NoText none;
    Recorded recorded(script);
    mapscript::Annotator scan(syntax, none, &recorded, from, state);
    scan.Feed(std::string_view(script).substr(from));
    scan.Finish();
    return recorded;
}

std::string Entry(int id)
{
    return std::to_string(mapscript::EntryOfId(id));
}

struct Case {
    const char* name;
    Syntax syntax;
    std::string script;
    std::vector<std::string> literals;
};

const std::vector<Case> Cases = {
    {"JassForms", Syntax::Jass, "x = 851983 + 0xd000f + $D0003 + 0851983 + a851983 + 1.5\n",
     {"851983@4=" + Entry(851983), "0xd000f@13=" + Entry(851983), "$D0003@23=" + Entry(851971)}},
    {"JassStringsTheirCallsAndNoRawcode", Syntax::Jass,
     "call IssueImmediateOrder(u, \"stop\")\nset r = 'A000'\ncall F(G(\"a\"), \"b\")\n",
     {"\"stop\"@28>IssueImmediateOrder", "\"a\"@60>G", "\"b\"@66>F"}},
    {"JassNothingInCommentsOrStrings", Syntax::Jass, "// 851983 \"x\"\n/* 851983 */ s = \"851983\"\n",
     {"\"851983\"@31"}},
    {"JassStringOverLinesHasNoCall", Syntax::Jass, "call O(\"a\nb\")\n", {"\"a\nb\"@7"}},
    {"LuaStringCutOffByItsLineEnd", Syntax::Lua, "IssueOrder(u, \"sto\nx = 851983\n",
     {"\"sto@14>IssueOrder~", "851983@23=" + Entry(851983)}},
    {"LuaCallOnAnotherLineNamesNothing", Syntax::Lua, "IssueOrder(u,\n  'stop')\n", {"'stop'@16"}},
    {"LuaNothingInLongBrackets", Syntax::Lua, "--[[ 851983 ]] x = [==[ \"a\" ]==] .. 0xD000F\n",
     {"0xD000F@36=" + Entry(851983)}},
    {"UnclosedAtTheEnd", Syntax::Jass, "call O(\"sto", {"\"sto@7>O~"}},
};

class ReportedLiterals : public testing::TestWithParam<Case> {};

TEST_P(ReportedLiterals, AreTheCodesLiteralsInOrder)
{
    EXPECT_EQ(Scan(GetParam().syntax, GetParam().script).literals, GetParam().literals);
}

// From every line start, with the state reported there, a scan finds the
// literals and line starts that the whole scan found from there on.
TEST_P(ReportedLiterals, AScanFromALineStartGoesOnAsTheWholeScan)
{
    const Case& c = GetParam();
    const Recorded whole = Scan(c.syntax, c.script);
    for (std::size_t k = 0; k < whole.starts.size(); ++k) {
        const auto& [offset, state] = whole.starts[k];
        const Recorded part = Scan(c.syntax, c.script, offset, state);
        EXPECT_TRUE(part.starts == decltype(part.starts)(whole.starts.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                                         whole.starts.end()))
            << "from " << offset;
        std::vector<std::string> after;
        for (const std::string& literal : whole.literals) {
            const std::size_t sign = literal.rfind('@');
            if (std::stoul(literal.substr(sign + 1)) + sign > offset)
                after.push_back(literal);
        }
        EXPECT_EQ(part.literals, after) << "from " << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ReportedLiterals, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
