#include "MainForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace {

class OrderTableTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        form = new TForm1;
        form->FormCreate(form);
    }
    static void TearDownTestSuite() { delete form; }

    static const std::string& Str(int k) { return form->OrderStrs[k]; }
    static std::int32_t Id(int k) { return form->OrderIds[k]; }

    static TForm1* form;
};

TForm1* OrderTableTest::form = nullptr;

constexpr int Count = TForm1::OrderCount;

TEST_F(OrderTableTest, Has19Markers)
{
    int markers = 0;
    for (int k = 1; k <= Count; ++k)
        markers += Str(k) == "-";
    EXPECT_EQ(markers, 19);
}

TEST_F(OrderTableTest, IdentifiersAndStringsAreDistinct)
{
    std::set<std::int32_t> ids;
    std::set<std::string> strs;
    for (int k = 1; k <= Count; ++k) {
        EXPECT_TRUE(ids.insert(Id(k)).second) << "identifier " << Id(k) << " again at entry " << k;
        if (Str(k) != "-") {
            EXPECT_TRUE(strs.insert(Str(k)).second) << Str(k) << " again at entry " << k;
        }
    }
}

TEST_F(OrderTableTest, StringsAreLowerCaseLettersSaveThreeKnownOnes)
{
    const std::set<std::string> withOtherBytes = {"gold2lumber", "lumber2gold", "request_hero"};
    for (int k = 1; k <= Count; ++k) {
        const std::string& s = Str(k);
        if (s == "-")
            continue;
        ASSERT_FALSE(s.empty()) << "entry " << k;
        EXPECT_TRUE(s[0] >= 'a' && s[0] <= 'z') << s;
        const bool lettersOnly = std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        EXPECT_EQ(lettersOnly, !withOtherBytes.contains(s)) << s;
    }
}

TEST_F(OrderTableTest, IdentifiersLieInTheirRangeSaveSpiritLink)
{
    for (int k = 1; k <= Count; ++k) {
        if (k == 269)
            continue;
        EXPECT_GE(Id(k), 851971) << "entry " << k;
        EXPECT_LE(Id(k), 852669) << "entry " << k;
    }
    EXPECT_EQ(Id(269), 854299);
    EXPECT_EQ(Str(269), "spiritlink");
}

TEST_F(OrderTableTest, KeepsItsOrder)
{
    for (int k = 2; k <= 337; ++k)
        EXPECT_LT(Str(k - 1), Str(k)) << "entries " << k - 1 << " and " << k;
    const char* late[] = {"acidbomb", "chemicalrage", "healingspray", "transmute", "lavamonster", "soulburn", "volcano"};
    for (int k = 338; k <= 344; ++k)
        EXPECT_EQ(Str(k), late[k - 338]);
    for (int k = 345; k <= Count; ++k)
        EXPECT_EQ(Str(k) == "-", k != 358) << "entry " << k;
    EXPECT_EQ(Str(358), "smart");
}

TEST_F(OrderTableTest, MarksTheIdentifiersWithoutStrings)
{
    std::map<std::int32_t, std::string> byId;
    for (int k = 1; k <= Count; ++k)
        byId[Id(k)] = Str(k);
    std::set<std::int32_t> marked = {851976, 852000};
    for (std::int32_t id = 852002; id <= 852013; ++id)
        marked.insert(id);
    for (std::int32_t id : marked) {
        ASSERT_TRUE(byId.contains(id)) << id;
        EXPECT_EQ(byId[id], "-") << id;
    }
}

}  // namespace
