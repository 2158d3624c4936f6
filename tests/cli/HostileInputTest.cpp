// Input that no map script holds, through the real program: escape
// sequences and other controls, bytes that are no UTF-8, and lines of a
// hundred megabytes. Standard error shows each as visible escapes, shortened
// around an ellipsis; the answers are the window's.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A hundred megabytes here; under Wine, whose files are slower, one.
#ifdef _WIN32
constexpr std::size_t Huge = 1 << 20;
#else
constexpr std::size_t Huge = 100 * 1000 * 1000;
#endif

const std::string Ellipsis = "\xe2\x80\xa6";
const std::string NoString = "Order String does not exist.";
const std::string Invalid = "Invalid input.";

std::string Repeated(const std::string& unit, std::size_t count)
{
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

std::string NotAnInteger(const std::string& quoted)
{
    return "'" + quoted + "' is not a valid integer value.";
}

enum class Argument {
    Anywhere,
    NotOnWindows,  // no UTF-8: UTF-16 arguments cannot carry it
    Never,         // a NUL
};

struct HostileCase {
    std::string name;
    std::string input;    // one line, without its line end
    std::string echo;     // the input as standard error shows it
    std::string message;  // empty: converted
    std::string result;
    Argument argument;
};

void ExpectAnswer(const ProgramRun& run, const std::string& echo, const std::string& message,
                  const std::string& result, const std::string& how)
{
    const bool converted = message.empty();
    EXPECT_EQ(run.out, result + "\n") << how;
    EXPECT_EQ(run.err, converted ? "" : "halvex-orders: " + echo + ": " + message + "\n") << how;
    EXPECT_EQ(run.status, converted ? 0 : 1) << how;
}

// The line alone, with a line end and without.
void ExpectAsALine(const std::string& input, const std::string& echo, const std::string& message,
                   const std::string& result)
{
    ExpectAnswer(RunProgram(Paths.program, {}, input + "\n"), echo, message, result, "with a line end");
    if (!input.empty())
        ExpectAnswer(RunProgram(Paths.program, {}, input), echo, message, result, "without a line end");
}

class Hostile : public testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, AsALineOfInput)
{
    const HostileCase& c = GetParam();
    ExpectAsALine(c.input, c.echo, c.message, c.result);
}

TEST_P(Hostile, AsAnArgument)
{
    const HostileCase& c = GetParam();
#ifdef _WIN32
    const bool carried = c.argument == Argument::Anywhere;
#else
    const bool carried = c.argument != Argument::Never;
#endif
    if (!carried)
        GTEST_SKIP() << "no command line here carries this input";
    ExpectAnswer(RunProgram(Paths.program, {c.input}), c.echo, c.message, c.result, "as an argument");
}

INSTANTIATE_TEST_SUITE_P(Inputs, Hostile, testing::ValuesIn(std::vector<HostileCase>{
    {"OscTitle", "ab\x1b]0;pwned\x07" "c", "ab\\x1b]0;pwned\\ac", NoString, "", Argument::Anywhere},
    {"CsiClearScreen", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H", Invalid, "", Argument::Anywhere},
    {"Bell", "attack\a", "attack\\a", NoString, "", Argument::Anywhere},
    {"Tab", "attack\t", "attack\\t", NoString, "", Argument::Anywhere},
    {"Nul", "85\0"s, "85\\x00", NotAnInteger("85\\x00"), "", Argument::Never},
    {"Delete", "\x7f" "attack", "\\x7fattack", Invalid, "", Argument::Anywhere},
    {"C1CsiAsUtf8", "a\xc2\x9b" "2J", "a\\xc2\\x9b2J", NoString, "", Argument::Anywhere},
    {"C1NextLineAsUtf8", "attack\xc2\x85", "attack\\xc2\\x85", NoString, "", Argument::Anywhere},
    {"RawByte85", "attack\x85", "attack\\x85", NoString, "", Argument::NotOnWindows},
    {"RawByte9B", "\x9b" "2J", "\\x9b2J", Invalid, "", Argument::NotOnWindows},
    {"InvalidUtf8", "\xff\xfe" "attack", "\\xff\\xfeattack", Invalid, "", Argument::NotOnWindows},
    {"CutUtf8InANumber", "85\xc3", "85\\xc3", NotAnInteger("85\\xc3"), "", Argument::NotOnWindows},
    {"ControlInANumberQuotedLowerCased", "85\x1b" "AB", "85\\x1bAB", NotAnInteger("85\\x1bab"), "",
     Argument::Anywhere},
    {"PrintableUtf8AsItIs", "\xc3\x84rger", "\xc3\x84rger", Invalid, "", Argument::Anywhere},
    {"Backslash", "attack\\x1b", "attack\\\\x1b", NoString, "", Argument::Anywhere},
    {"EmptyLine", "", "", "Please write the order you want to convert.", "", Argument::Anywhere},
}), [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// One line of Huge bytes of filler, then a few more.
struct HugeLineCase {
    std::string name;
    char filler;
    std::string after;
    std::string echo;
    std::string message;
    std::string result;
};

class HugeLine : public testing::TestWithParam<HugeLineCase> {};

TEST_P(HugeLine, IsAnsweredAsTheWindowAnswersItWithAShortEcho)
{
    const HugeLineCase& c = GetParam();
    ExpectAsALine(std::string(Huge, c.filler) + c.after, c.echo, c.message, c.result);
}

const std::string Nines = std::string(200, '9') + Ellipsis + std::string(200, '9');
const std::string NinesThenEscape = std::string(200, '9') + Ellipsis + std::string(199, '9') + "\\x1b";

INSTANTIATE_TEST_SUITE_P(Lines, HugeLine, testing::ValuesIn(std::vector<HugeLineCase>{
    {"OfLetters", 'q', "", std::string(200, 'q') + Ellipsis + std::string(200, 'q'), NoString, ""},
    {"OfDigits", '9', "", Nines, NotAnInteger(Nines), ""},
    {"OfDigitsThenAnEscape", '9', "\x1b", NinesThenEscape, NotAnInteger(NinesThenEscape), ""},
    {"OfEscapes", '\x1b', "", Repeated("\\x1b", 200) + Ellipsis + Repeated("\\x1b", 200), Invalid, ""},
    {"OfZerosThenAnId", '0', "851983", "", "", "attack"},
}), [](const testing::TestParamInfo<HugeLineCase>& info) { return info.param.name; });

TEST(Hostile, OptionsAndFileNamesAreEscapedToo)
{
    const ProgramRun option = RunProgram(Paths.program, {"--\x1b]0;pwned\x07"});
    EXPECT_EQ(option.err, "halvex-orders: unknown option --\\x1b]0;pwned\\a (see halvex-orders --help)\n");
    EXPECT_EQ(option.status, 2);

    const ProgramRun annotateOption = RunProgram(Paths.program, {"--annotate", "--\x1b[2J"});
    EXPECT_EQ(annotateOption.err, "halvex-orders: --annotate does not take --\\x1b[2J (see halvex-orders --help)\n");
    EXPECT_EQ(annotateOption.status, 2);

    const ProgramRun file = RunProgram(Paths.program, {"--annotate", Paths.samples + "/no\x1b[2Jsuch.j"});
    EXPECT_TRUE(file.err.starts_with("halvex-orders: " + Paths.samples + "/no\\x1b[2Jsuch.j: ")) << file.err;
    EXPECT_EQ(file.err.find('\x1b'), std::string::npos) << file.err;
    EXPECT_EQ(file.status, 1);
}

struct LineEndCase {
    std::string name;
    std::string input;
    std::string out;
    std::string err;
};

// "\n", "\r", "\r\n" and "\n\r" each end one line, as in Lua.
TEST(LineEnds, EveryEndTheLanguagesKnowEndsOneLine)
{
    const std::string empty = "halvex-orders: : Please write the order you want to convert.\n";
    const std::string sevens = std::string(200, '7') + Ellipsis + std::string(200, '7');
    const std::vector<LineEndCase> cases = {
        {"bare CR", "attack\rsmart\r", "851983\n851971\n", ""},
        {"CR LF", "attack\r\nsmart", "851983\n851971\n", ""},
        {"LF CR", "attack\n\rsmart", "851983\n851971\n", ""},
        {"LF", "attack\nsmart\n", "851983\n851971\n", ""},
        {"mixed", "attack\rsmart\r\n851983\n0xd000f\n\r", "851983\n851971\nattack\nattack\n", ""},
        {"two CRs", "attack\r\rsmart", "851983\n\n851971\n", empty},
        {"two LFs", "attack\n\nsmart", "851983\n\n851971\n", empty},
        {"CR LF twice", "attack\r\n\r\nsmart", "851983\n\n851971\n", empty},
        {"LF CR LF", "attack\n\r\nsmart", "851983\n\n851971\n", empty},
        {"a line of only CR", "\r", "\n", empty},
        {"CR LF alone", "\r\n", "\n", empty},
        // The program reads 64 KiB at a time: the CR ends one read, its LF begins the next.
        {"CR LF across reads", std::string((1 << 16) - 1, '7') + "\r\nattack", "\n851983\n",
         "halvex-orders: " + sevens + ": " + NotAnInteger(sevens) + "\n"},
    };
    for (const LineEndCase& c : cases) {
        const ProgramRun run = RunProgram(Paths.program, {}, c.input);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 1) << c.name;
    }
}

}  // namespace
