// The line ends counted for the open documents' bound against the lines
// indexed for positions: each kind of line end ("\n", "\r\n", a bare "\r",
// and "\r\r\n") at every place in a word and across words, and at the text's
// end, where a bare "\r" has no next byte to look at.

#include "Positions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Kind {
    std::string end;
    std::size_t lines;  // lines it ends
};

TEST(LineEnds, CountedAsIndexedForEachKindAnywhere)
{
    const std::vector<Kind> kinds = {{"\n", 1}, {"\r\n", 1}, {"\r", 1}, {"\r\r\n", 2}, {"\n\r", 2}};
    for (const Kind& kind : kinds) {
        for (std::size_t at = 0; at <= 24; ++at) {
            for (const std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{20}}) {
                const std::string text = std::string(at, 'x') + kind.end + std::string(after, 'y');
                SCOPED_TRACE(std::to_string(kind.end.size()) + "-byte end at " + std::to_string(at) + ", " +
                             std::to_string(after) + " bytes after it");
                const lsp::LineIndex lines(text);
                EXPECT_EQ(lsp::CountLineEnds(text), kind.lines);
                ASSERT_EQ(lines.Count(), kind.lines + 1);
                EXPECT_EQ(lines.Start(kind.lines), at + kind.end.size());
            }
        }
    }
}

TEST(LineEnds, ADenseTextOfEveryKindCountsItsLines)
{
    std::string text;
    std::size_t lines = 0;
    for (int k = 0; k < 500; ++k) {
        text += std::string(static_cast<std::size_t>(k % 11) + 1, 'a') + (k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\r" : "\n");
        ++lines;
    }
    EXPECT_EQ(lsp::CountLineEnds(text), lines);
    EXPECT_EQ(lsp::LineIndex(text).Count(), lines + 1);
}

}  // namespace
