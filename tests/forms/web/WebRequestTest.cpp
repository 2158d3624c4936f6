// The page asks the program for answers while the program waits in its loop,
// as it does all the time the window is open.

#include "web/WebBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fw::JsValue;

TEST(WebRequestTest, ThePageGetsEachAnswerFromTheWaitingLoop)
{
    fw::AnswerRequests("shout", [](const JsValue& argument) { return JsValue(argument.As<std::string>() + "!"); });
    JsValue answers = JsValue::Array();
    JsValue::Global("window").Set("halvexAnswers", answers);
    for (const char* asked : {"attack", "smart"}) {
        JsValue promise = JsValue::ModuleProperty("halvexRequest")(JsValue("shout"), JsValue(asked));
        promise.Call<JsValue>("then", JsValue::Global("Array")["prototype"]["push"].Call<JsValue>("bind", answers));
    }
    JsValue::ModuleProperty("halvexRequest")(JsValue("nobody answers this"), JsValue(1))
        .Call<JsValue>("then", JsValue::Global("Array")["prototype"]["push"].Call<JsValue>("bind", answers));
    // The answers arrive in promise callbacks, between the loop's events: a
    // timer keeps the loop looking.
    const int timer = fw::StartTimer(5, [] {});
    fw::RunUntil([&answers] { return answers["length"].As<int>() == 3; });
    fw::StopTimer(timer);
    EXPECT_TRUE(answers[0].IsUndefined());
    EXPECT_EQ(answers[1].As<std::string>(), "attack!");
    EXPECT_EQ(answers[2].As<std::string>(), "smart!");
}

}  // namespace
