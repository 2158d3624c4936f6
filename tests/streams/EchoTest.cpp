// What halvex-orders writes back of its input: every byte that could drive a
// terminal as a visible escape, printable UTF-8 as it is, long input shortened.

#include "Echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct EscapeCase {
    std::string bytes;
    std::string shown;
};

TEST(Escaped, ShowsControlsAndInvalidUtf8AsEscapes)
{
    const std::vector<EscapeCase> cases = {
        {"", ""},
        {"attack", "attack"},
        {"ab\x1b]0;pwned\x07" "c", "ab\\x1b]0;pwned\\ac"},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"\0"s, "\\x00"},
        {"\x01\x1f", "\\x01\\x1f"},
        {"\x7f", "\\x7f"},
        {"a\\x1b", "a\\\\x1b"},
        // C1 controls as UTF-8, and the first character after them.
        {"\xc2\x80", "\\xc2\\x80"},
        {"\xc2\x85", "\\xc2\\x85"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {"\xc2\x9f", "\\xc2\\x9f"},
        {"\xc2\xa0", "\xc2\xa0"},
        // C1 controls as raw bytes, and other bytes that are no UTF-8.
        {"\x85", "\\x85"},
        {"\x9b" "2J", "\\x9b2J"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},
        {"\xc3(", "\\xc3("},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xe2\x82" "a", "\\xe2\\x82a"},
        {"\xc0\xaf", "\\xc0\\xaf"},                      // overlong "/"
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},             // overlong "/"
        {"\xf0\x80\x80\x80", "\\xf0\\x80\\x80\\x80"},    // overlong U+0000
        {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},    // overlong U+FFFF
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},             // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},    // above U+10FFFF
        {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        // Printable UTF-8 of every length.
        {"\xc3\x84rger", "\xc3\x84rger"},
        {"\xe2\x82\xac", "\xe2\x82\xac"},
        {"\xed\x9f\xbf", "\xed\x9f\xbf"},
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(streams::Escaped(c.bytes), c.shown) << testing::PrintToString(c.bytes);
}

TEST(Echoed, ShortensLongInputAroundAnEllipsisThenEscapes)
{
    EXPECT_EQ(streams::Echoed(std::string(400, 'q')), std::string(400, 'q'));
    EXPECT_EQ(streams::Echoed(std::string(1000, 'q')), std::string(200, 'q') + "\xe2\x80\xa6" + std::string(200, 'q'));
    std::string escapes;
    for (int i = 0; i < 200; ++i)
        escapes += "\\x1b";
    EXPECT_EQ(streams::Echoed(std::string(1000, '\x1b')), escapes + "\xe2\x80\xa6" + escapes);
}

}  // namespace
