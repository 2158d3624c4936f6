#include "BoxText.h"
#include "Exception.h"
#include "TextFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

struct StrToIntCase {
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: the conversion error
};

void PrintTo(const StrToIntCase& c, std::ostream* os)
{
    *os << '"' << c.text.substr(0, 40) << (c.text.size() > 40 ? "...\"" : "\"");
}

class StrToIntTest : public testing::TestWithParam<StrToIntCase> {};

TEST_P(StrToIntTest, AcceptsExactlyTheListedForms)
{
    const StrToIntCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(fw::StrToInt(c.text), *c.value);
        return;
    }
    try {
        fw::StrToInt(c.text);
        ADD_FAILURE() << "no conversion error";
    } catch (const fw::EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid integer value");
    }
}

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Table, StrToIntTest, testing::Values(
    // decimal
    StrToIntCase{"0", 0},
    StrToIntCase{"851983", 851983},
    StrToIntCase{"0851983", 851983},
    StrToIntCase{"0000000000000000000000851983", 851983},
    StrToIntCase{std::string(1 << 20, '0') + "7", 7},
    StrToIntCase{"2147483647", 2147483647},
    StrToIntCase{"002147483647", 2147483647},
    StrToIntCase{"2147483648", std::nullopt},
    StrToIntCase{"4294967296", std::nullopt},
    StrToIntCase{"99999999999999999999999", std::nullopt},
    // hexadecimal, two's complement
    StrToIntCase{"0xd000f", 851983},
    StrToIntCase{"0x000d000f", 851983},
    StrToIntCase{"0xD000F", 851983},
    StrToIntCase{"0x0", 0},
    StrToIntCase{"0x7fffffff", 2147483647},
    StrToIntCase{"0x80000000", Min},
    StrToIntCase{"0xffffffff", -1},
    StrToIntCase{"0x00000000ffffffff", -1},
    StrToIntCase{"0x100000000", std::nullopt},
    StrToIntCase{"0x", std::nullopt},
    StrToIntCase{"0xg", std::nullopt},
    StrToIntCase{"0x-1", std::nullopt},
    StrToIntCase{"0x 1", std::nullopt},
    StrToIntCase{"00x1", std::nullopt},
    StrToIntCase{"0X1", std::nullopt},
    StrToIntCase{"x1", std::nullopt},
    // nothing before or after the digits
    StrToIntCase{"", std::nullopt},
    StrToIntCase{"851983 ", std::nullopt},
    StrToIntCase{" 851983", std::nullopt},
    StrToIntCase{"85abc", std::nullopt},
    StrToIntCase{"85a", std::nullopt},   // a hex digit is no decimal digit
    StrToIntCase{"0xd000f ", std::nullopt},
    StrToIntCase{"-1", std::nullopt},
    StrToIntCase{"+1", std::nullopt},
    StrToIntCase{"1e3", std::nullopt},
    StrToIntCase{"1.0", std::nullopt},
    StrToIntCase{"\xd9\xa1", std::nullopt},  // ARABIC-INDIC DIGIT ONE is no decimal digit here
    StrToIntCase{"1\0"s, std::nullopt},
    StrToIntCase{"1\0002"s, std::nullopt}));

TEST(StrToIntTest, ErrorMessageQuotesTheWholeTextEmbeddedNulIncluded)
{
    const std::string text = "85\0ab"s;
    try {
        fw::StrToInt(text);
        FAIL() << "no conversion error";
    } catch (const fw::Exception& error) {
        EXPECT_EQ(error.Message(), "'85\0ab' is not a valid integer value"s);
    }
}

TEST(LowerCaseTest, ChangesOnlyAsciiCapitals)
{
    const struct {
        std::string text;
        std::string lower;
    } cases[] = {
        {"", ""},
        {"ATTACK", "attack"},
        {"Gold2Lumber", "gold2lumber"},
        {"REQUEST_HERO", "request_hero"},
        {"@AZ[`az{", "@az[`az{"},
        {"\xc3\x84rger", "\xc3\x84rger"},  // Ä stays as it is
        {"A\0B"s, "a\0b"s},
        {"\xff\xfeQ", "\xff\xfeq"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::LowerCase(c.text), c.lower) << c.text;
}

TEST(IntToStrTest, WritesPlainDecimal)
{
    EXPECT_EQ(fw::IntToStr(0), "0");
    EXPECT_EQ(fw::IntToStr(851983), "851983");
    EXPECT_EQ(fw::IntToStr(-1), "-1");
    EXPECT_EQ(fw::IntToStr(Min), "-2147483648");
    EXPECT_EQ(fw::IntToStr(2147483647), "2147483647");
}

TEST(ErrorBoxTextTest, AppendsAPeriodAfterBytesThatSortAfterIt)
{
    const struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"'85abc' is not a valid integer value", "'85abc' is not a valid integer value."},
        {"Ends with a period.", "Ends with a period."},
        {"Ends with a comma,", "Ends with a comma,"},  // ',' sorts before '.'
        {"Ends with a slash/", "Ends with a slash/."},
        {"Ends with a digit 1", "Ends with a digit 1."},
        {"Ends high \xc3\xa9", "Ends high \xc3\xa9."},  // bytes above 127 sort after '.'
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace

namespace {

// Five-byte words: no run is long enough to be broken, so only the length counts.
std::string Words(std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += "word ";
    text.resize(bytes);
    return text;
}

constexpr std::size_t Limit = 400;  // bytes that a box shows whole

TEST(BoxDisplayTextTest, ShowsOrdinaryTextsAsTheyAre)
{
    const std::string words = "Order String does not exist. " + std::string(63, 'x') + " " + std::string(64, 'y');
    for (const std::string& text :
         {""s, "Invalid input."s, "'85abc' is not a valid integer value."s, words, Words(Limit)})
        EXPECT_EQ(fw::BoxDisplayText(text), text) << text.size() << " bytes";
}

TEST(BoxDisplayTextTest, ElidesFromOneByteOverTheLimit)
{
    const std::string text = Words(Limit + 1);
    EXPECT_EQ(fw::BoxDisplayText(text), text.substr(0, Limit / 2) + "\xE2\x80\xA6" + text.substr(Limit / 2 + 1));
}

// The text without the line breaks that BoxDisplayText put into long runs.
std::string Unbroken(std::string shown)
{
    std::erase(shown, '\n');
    return shown;
}

TEST(BoxDisplayTextTest, KeepsTheBeginningAndTheEndOfLongTexts)
{
    const std::string message = "'" + std::string(1 << 20, '9') + "' is not a valid integer value.";
    const std::string shown = Unbroken(fw::BoxDisplayText(message));
    EXPECT_EQ(shown.size(), 403u);
    EXPECT_TRUE(shown.starts_with("'999"));
    EXPECT_TRUE(shown.ends_with("999' is not a valid integer value."));
    EXPECT_NE(shown.find("9\xE2\x80\xA6" "9"), std::string::npos);
}

TEST(BoxDisplayTextTest, BreaksRunsLongerThanALine)
{
    EXPECT_EQ(fw::BoxDisplayText("'" + std::string(100, '9') + "' is"),
              "'" + std::string(63, '9') + "\n" + std::string(37, '9') + "' is");
    // Characters count, not bytes: 64 two-byte letters still fit one line.
    std::string wide;
    for (int i = 0; i < 65; ++i)
        wide += "\xc3\x84";
    EXPECT_EQ(fw::BoxDisplayText(wide), wide.substr(0, 128) + "\n" + wide.substr(128));
}

TEST(BoxDisplayTextTest, NeverCutsAUtf8Sequence)
{
    // Two-byte and three-byte characters put a sequence across each cut.
    for (const std::string unit : {"\xc3\x84", "\xe2\x82\xac", "a\xe2\x82\xac"}) {
        std::string text;
        while (text.size() < 5000)
            text += unit;
        const std::string shown = Unbroken(fw::BoxDisplayText(text));
        const std::size_t ellipsis = shown.find("\xE2\x80\xA6", shown.size() / 2 - 8);
        ASSERT_NE(ellipsis, std::string::npos);
        const std::string head = shown.substr(0, ellipsis);
        const std::string tail = shown.substr(ellipsis + 3);
        EXPECT_EQ(text.substr(0, head.size()), head);
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_NE(static_cast<unsigned char>(tail.front()) & 0xC0, 0x80);
        EXPECT_EQ(head.size() % unit.size(), 0u);
    }
}

TEST(BoxDisplayTextTest, KeepsBothHalvesOfStrayContinuationBytes)
{
    // No valid sequence has more than three: the cuts move no further.
    const std::string text(1000, '\x80');
    const std::string shown = Unbroken(fw::BoxDisplayText(text));
    EXPECT_EQ(shown, std::string(197, '\x80') + "\xE2\x80\xA6" + std::string(197, '\x80'));
}

}  // namespace
