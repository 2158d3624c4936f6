// --list, --list --json and --search against the test data file of the whole
// table, which is written in --list's own format.

#include "ExpectedOrders.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using expected::Orders;

TEST(List, IsTheWholeTableInOrder)
{
    const ProgramRun run = RunProgram(Paths.program, {"--list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ReadFile(Paths.orderTable));
    EXPECT_EQ(Orders().size(), 364u);
}

TEST(List, AsJsonHoldsEveryEntryWithNullForNoString)
{
    std::string expected = "[\n";
    const std::vector<expected::Order>& entries = Orders();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const expected::Order& e = entries[k];
        expected += "  {\"id\": " + std::to_string(e.id) + ", \"string\": " +
                    (e.str == "-" ? "null" : "\"" + e.str + "\"") + "}";
        expected += k + 1 < entries.size() ? ",\n" : "\n";
    }
    expected += "]\n";
    const ProgramRun run = RunProgram(Paths.program, {"--list", "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

struct SearchCase {
    std::string text;
    std::vector<std::string> strings;  // expected, in table order
};

TEST(Search, FindsTheStringsThatContainTheTextInTableOrder)
{
    const std::vector<SearchCase> searches = {
        {"attack", {"attack", "attackground", "attackonce", "flamingattack", "flamingattacktarg", "unflamingattack"}},
        {"ATTACKG", {"attackground"}},
        {"2", {"gold2lumber", "lumber2gold"}},
        {"_", {"request_hero"}},
        {"smart", {"smart"}},
        {"volcano", {"volcano"}},
        {"absorb", {"absorb"}},
    };
    std::map<std::string, std::string> idOf;
    for (const expected::Order& e : Orders())
        idOf[e.str] = std::to_string(e.id);
    for (const SearchCase& search : searches) {
        std::string expected;
        for (const std::string& str : search.strings)
            expected += idOf.at(str) + "\t" + str + "\n";
        const ProgramRun run = RunProgram(Paths.program, {"--search", search.text});
        EXPECT_EQ(run.out, expected) << search.text;
        EXPECT_EQ(run.status, 0) << search.text;
    }
}

TEST(Search, EmptyTextFindsEveryOrderString)
{
    std::string expected;
    for (const expected::Order& e : Orders()) {
        if (e.str != "-")
            expected += std::to_string(e.id) + "\t" + e.str + "\n";
    }
    const ProgramRun run = RunProgram(Paths.program, {"--search", ""});
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 0);
}

TEST(Search, NothingFoundIsStatusOne)
{
    // The no-string marker is no order string, and a number is none either.
    for (const char* text : {"zzz", "-", "851983", "attack "}) {
        const ProgramRun run = RunProgram(Paths.program, {"--search", text});
        EXPECT_EQ(run.out, "") << text;
        EXPECT_EQ(run.err, "") << text;
        EXPECT_EQ(run.status, 1) << text;
    }
}

}  // namespace
