// The page asks the program for answers while the program waits in its loop,
// as it does all the time the window is open.

#include "web/WebBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fw::val;

TEST(WebRequestTest, ThePageGetsEachAnswerFromTheWaitingLoop)
{
    fw::AnswerRequests("shout", [](const val& argument) { return val(argument.as<std::string>() + "!"); });
    val answers = val::array();
    val::global("window").set("halvexAnswers", answers);
    for (const char* asked : {"attack", "smart"}) {
        val promise = val::module_property("halvexRequest")(val("shout"), val(asked));
        promise.call<val>("then", val::global("Array")["prototype"]["push"].call<val>("bind", answers));
    }
    val::module_property("halvexRequest")(val("nobody answers this"), val(1))
        .call<val>("then", val::global("Array")["prototype"]["push"].call<val>("bind", answers));
    // The answers arrive in promise callbacks, between the loop's events: a
    // timer keeps the loop looking.
    const int timer = fw::StartTimer(5, [] {});
    fw::RunUntil([&answers] { return answers["length"].as<int>() == 3; });
    fw::StopTimer(timer);
    EXPECT_TRUE(answers[0].isUndefined());
    EXPECT_EQ(answers[1].as<std::string>(), "attack!");
    EXPECT_EQ(answers[2].as<std::string>(), "smart!");
}

}  // namespace
