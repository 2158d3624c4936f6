// The page asks the program for answers while the program waits in its loop,
// as it does all the time the window is open.

#include "web/WebBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fw::JsValue;

TEST(WebRequestTest, ThePageGetsEachAnswerFromTheWaitingLoop)
{
    fw::AnswerRequests("shout", [](const JsValue& argument) { return JsValue(argument.as<std::string>() + "!"); });
    JsValue answers = JsValue::array();
    JsValue::global("window").set("halvexAnswers", answers);
    for (const char* asked : {"attack", "smart"}) {
        JsValue promise = JsValue::module_property("halvexRequest")(JsValue("shout"), JsValue(asked));
        promise.call<JsValue>("then", JsValue::global("Array")["prototype"]["push"].call<JsValue>("bind", answers));
    }
    JsValue::module_property("halvexRequest")(JsValue("nobody answers this"), JsValue(1))
        .call<JsValue>("then", JsValue::global("Array")["prototype"]["push"].call<JsValue>("bind", answers));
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
