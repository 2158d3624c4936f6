// --annotate through the real program: JASS and Lua samples beside their
// expected output, the syntax chosen by option or file name, and running it
// on its own output.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the path when a test asks for it, so the cases below need to hold only stems and
// extensions.
std::string Sample(const std::string& name)
{
    return Paths.samples + "/" + name;
}

// Each sample is STEM-input.EXT beside STEM-expected.EXT.
struct SampleCase {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and no duplicates.
    std::string name;
    std::string stem;
    std::string extension;
    // The option for the same syntax that the extension stands for, so both ways of choosing must
    // give the same output.
    std::string option;
};

class AnnotateSample : public testing::TestWithParam<SampleCase> {
protected:
    std::string Input() const { return Sample(GetParam().stem + "-input" + GetParam().extension); }
    std::string Expected() const { return Sample(GetParam().stem + "-expected" + GetParam().extension); }
};

// No option is passed, so the extension alone has to select the syntax. Standard error must stay
// empty as well.
TEST_P(AnnotateSample, FromTheFileItsNameTellingTheSyntax)
{
    const ProgramRun run = RunProgram(Paths.program, {"--annotate", Input()});
    EXPECT_EQ(run.out, ReadFile(Expected()));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Standard input has no file name to go by, so the Lua cases depend on the option here. The second
// run gives both the option and a file name, which agree.
TEST_P(AnnotateSample, FromStandardInputWithTheSyntaxOption)
{
    const ProgramRun run = RunProgram(Paths.program, {"--annotate", GetParam().option}, ReadFile(Input()));
    EXPECT_EQ(run.out, ReadFile(Expected()));
    EXPECT_EQ(run.status, 0);
    const ProgramRun named = RunProgram(Paths.program, {"--annotate", GetParam().option, Input()});
    EXPECT_EQ(named.out, ReadFile(Expected()));
}

// Annotating twice must equal annotating once: comments already present may not be added again or
// altered.
TEST_P(AnnotateSample, ItsOwnOutputComesBackUnchanged)
{
    const std::string expected = ReadFile(Expected());
    const ProgramRun run = RunProgram(Paths.program, {"--annotate", GetParam().option}, expected);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 0);
}

// Five cases through three tests make fifteen, with names such as
// Samples/AnnotateSample.ItsOwnOutputComesBackUnchanged/Lua.
INSTANTIATE_TEST_SUITE_P(Samples, AnnotateSample,
                         testing::Values(SampleCase{"Jass", "sample", ".j", "--jass"},
                                         SampleCase{"Lua", "sample", ".lua", "--lua"},
                                         // Classic Mac line ends; the only "\n" bytes are inside a string.
                                         SampleCase{"BareCarriageReturns", "bare-cr", ".j", "--jass"},
                                         SampleCase{"MixedLineEnds", "mixed-ends", ".lua", "--lua"},
                                         SampleCase{"StrayApostrophe", "stray-apostrophe", ".j", "--jass"}),
                         [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

// "//" is a comment in JASS and Lua's floor division; "--" the other way round.
const std::string AsJass = "x = 851983 // 852589 -- 851986 // attack\n";
// As JASS, only 851983 stands before the comment, so one name is added. As Lua, 852589 is code too
// and gets the second name, while 851986 is inside the comment and gets none.
const std::string AsLua = "x = 851983 // 852589 -- 851986 -- attack, manashieldon\n";

// The rows cover an unknown extension falling back to JASS, an upper-case extension still being
// recognised, and an option beating the extension even when it follows the file name.
TEST(Annotate, SyntaxFollowsTheOptionElseTheExtensionElseJass)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> uses = {
        {{"--annotate", Sample("syntax.ai")}, AsJass},
        {{"--annotate", Sample("syntax.LUA")}, AsLua},
        {{"--annotate", Sample("syntax.txt")}, AsJass},
        {{"--annotate", "--lua", Sample("syntax.txt")}, AsLua},
        {{"--annotate", Sample("syntax.LUA"), "--jass"}, AsJass},
    };
    for (const auto& [arguments, expected] : uses) {
        const ProgramRun run = RunProgram(Paths.program, arguments);
        EXPECT_EQ(run.out, expected) << arguments.back();
        EXPECT_EQ(run.status, 0);
    }
    // The content comes from a .LUA file, but the program sees only the bytes, so without an
    // option it falls back to JASS.
    const ProgramRun fromInput = RunProgram(Paths.program, {"--annotate"}, ReadFile(Sample("syntax.LUA")));
    EXPECT_EQ(fromInput.out, AsJass);
}

// Not even a line end may be added to empty input.
TEST(Annotate, EmptyInputGivesEmptyOutput)
{
    const ProgramRun run = RunProgram(Paths.program, {"--annotate"}, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
}

// The message carries the path exactly as it was passed, followed by the system's wording, and
// nothing goes to standard output.
TEST(Annotate, AMissingFileIsReportedWithStatusOne)
{
    const std::string missing = Sample("no-such-script.j");
    const ProgramRun run = RunProgram(Paths.program, {"--annotate", missing});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "halvex-orders: " + missing + ": No such file or directory\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
