/*
 * Looks up and words entries of the order table, and suggests order strings for a mistyped text.
 * Entries are passed as indexes into orders::Orders, not as order ids, and must be in range.
 * NearestOrderStrings takes prefix matches from EntriesBeginningWith first and fills what room is
 * left by edit distance, comparing the lowercased text.
 */
#include "OrderNames.h"

#include "OrderData.h"
#include "TextFunctions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>

namespace lsp {
namespace {

// Levenshtein distance, in one row; texts past any order string's length are
// cut, which no near match needs.
std::size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Until overwritten, row[j] is the distance from a's first i - 1 characters to b's first
        // j; diagonal saves the old row[j - 1], which the step before has replaced. For "ab" and
        // "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string HexOf(int entry)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(orders::Orders[static_cast<std::size_t>(entry)].id));
    return hex;
}

std::string Described(int entry)
{
    // Appended piece by piece: GCC 12 at -O3 warns wrongly on a chain of string additions.
    const std::string_view str = orders::Orders[static_cast<std::size_t>(entry)].str;
    std::string described = str == orders::NoString ? "(no string)" : "`";
    if (str != orders::NoString)
        described.append(str).append("`");
    described.append(" \u2014 `").append(fw::IntToStr(orders::Orders[static_cast<std::size_t>(entry)].id));
    described.append("` (`").append(HexOf(entry)).append("`)");
    return described;
}

std::vector<int> EntriesBeginningWith(std::string_view lowered)
{
    std::vector<int> entries;
    for (int k = 0; k < orders::OrderCount; ++k) {
        const std::string_view str = orders::Orders[static_cast<std::size_t>(k)].str;
        // An empty lowered matches every entry that has a string.
        if (str != orders::NoString && str.starts_with(lowered))
            entries.push_back(k);
    }
    std::stable_sort(entries.begin(), entries.end(), [](int a, int b) {
        return orders::Orders[static_cast<std::size_t>(a)].str.size() < orders::Orders[static_cast<std::size_t>(b)].str.size();
    });
    return entries;
}

// Diagnostics ask again after every edit for the same few texts, so the
// answers are kept, a bounded number of them.
std::vector<std::string_view> NearestOrderStrings(std::string_view text)
{
    constexpr std::size_t MaxCompared = 64;
    constexpr std::size_t MaxKept = 4096;
    constexpr std::size_t MaxNamed = 3;
    static std::map<std::string, std::vector<std::string_view>, std::less<>> kept;
    // Texts that differ only in case or past the cut share one kept answer.
    const std::string lowered = fw::LowerCase(text.substr(0, MaxCompared));
    if (const auto found = kept.find(lowered); found != kept.end())
        return found->second;
    if (kept.size() >= MaxKept)
        kept.clear();
    std::vector<std::string_view> nearest;
    for (const int entry : EntriesBeginningWith(lowered)) {
        if (nearest.size() == MaxNamed)
            break;
        nearest.push_back(orders::Orders[static_cast<std::size_t>(entry)].str);
    }
    const std::size_t begun = nearest.size();
    std::size_t best = static_cast<std::size_t>(-1);
    for (const orders::Order& order : orders::Orders) {
        if (begun == MaxNamed)
            break;
        // With fewer than three found, nearest already holds all the prefix matches, so taking
        // them here would list them twice.
        if (order.str == orders::NoString || order.str.starts_with(lowered))
            continue;
        const std::size_t distance = Distance(lowered, order.str);
        if (distance < best) {
            best = distance;
            // A nearer string drops the farther ones but not the prefix matches: with one prefix
            // match and two strings at distance 3, one at distance 2 leaves two entries.
            nearest.resize(begun);
        }
        if (distance == best && nearest.size() < MaxNamed)
            nearest.push_back(order.str);
    }
    kept.emplace(lowered, nearest);
    return nearest;
}

}  // namespace lsp
