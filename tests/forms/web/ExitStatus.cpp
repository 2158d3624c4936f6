// Under Asyncify, main's return value is lost once main has waited for the
// browser, so the page would never learn how the tests went. This listener
// ends the program with their status as soon as they are done.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

namespace {

class ExitWithStatus : public testing::EmptyTestEventListener {
    void OnTestProgramEnd(const testing::UnitTest& unitTest) override
    {
        emscripten_force_exit(unitTest.Passed() ? 0 : 1);
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ExitWithStatus);
    return true;
}();

}  // namespace
