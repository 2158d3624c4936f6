// The program's JS values: text across the boundary, and handles that are
// given back, so that a long session's calls cost no memory.

#include "web/WebBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fw::JsValue;

struct TextCase {
    const char* what;
    std::string program;      // what the program gives
    std::u16string dom;       // what the DOM gets
    std::string comesBack;    // what the program reads back
};

const TextCase textCases[] = {
    {"ASCII", "attack", u"attack", "attack"},
    {"an empty text", "", u"", ""},
    {"letters beyond ASCII", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", u"\u00e9t\u00e9 \u20ac \U0001F600",
     "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
    {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"bytes that are no UTF-8", "a\xff\xc3z", u"a\ufffd\ufffdz", "a\xef\xbf\xbd\xef\xbf\xbdz"},
};

std::u16string Units(const JsValue& text)
{
    std::u16string units;
    for (int i = 0; i < text["length"].As<int>(); ++i)
        units += static_cast<char16_t>(text.Call<int>("charCodeAt", i));
    return units;
}

TEST(JsValueTest, TextCrossesInBothDirections)
{
    for (const TextCase& each : textCases) {
        SCOPED_TRACE(each.what);
        const JsValue dom = JsValue(each.program);
        EXPECT_EQ(Units(dom), each.dom);
        EXPECT_EQ(dom.As<std::string>(), each.comesBack);
    }
}

TEST(JsValueTest, ALoneSurrogateComesBackAsTheReplacementCharacter)
{
    const JsValue lone = JsValue::Global("String").Call<JsValue>("fromCharCode", 0x61, 0xd800, 0x62);
    EXPECT_EQ(lone.As<std::string>(), "a\xef\xbf\xbd" "b");
}

TEST(JsValueTest, ValuesLeftBehindGiveTheirPlacesBack)
{
    const JsValue table = JsValue::Global("JsValues")["values"];
    const JsValue kept = JsValue::Global("document")["body"];
    const int before = table["length"].As<int>();
    for (int i = 0; i < 10000; ++i) {
        JsValue copy = kept;
        JsValue moved = std::move(copy);
        const JsValue text = JsValue(std::to_string(i));
        EXPECT_EQ(text.As<std::string>(), std::to_string(i));
        moved.Call<JsValue>("getAttribute", "class");
    }
    EXPECT_LE(table["length"].As<int>(), before + 8);
    EXPECT_TRUE(kept.StrictlyEquals(JsValue::Global("document")["body"]));
}

}  // namespace
