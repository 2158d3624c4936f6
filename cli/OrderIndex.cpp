#include "OrderIndex.h"

#include "OrderData.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

constexpr std::int32_t LowestId = 851971;
constexpr std::int32_t HighestId = 854299;

// Entry positions by identifier, over the table's whole identifier range: the
// annotator looks up every literal it meets, so this is one load, not a scan.
struct IdIndex {
    std::array<std::int16_t, HighestId - LowestId + 1> entry;

    IdIndex()
    {
        entry.fill(NotFound);
        for (int k = 0; k < orders::OrderCount; ++k) {
            const std::int32_t id = orders::Orders[static_cast<std::size_t>(k)].id;
            if (id < LowestId || id > HighestId)
                continue;  // the tests find any such entry missing
            auto& slot = entry[static_cast<std::size_t>(id - LowestId)];
            // Like the window's scan, the first entry with an identifier wins.
            if (slot == NotFound)
                slot = static_cast<std::int16_t>(k);
        }
    }
};

}  // namespace

int EntryOfId(std::int64_t id)
{
    static const IdIndex index;
    if (id < LowestId || id > HighestId)
        return NotFound;
    return index.entry[static_cast<std::size_t>(id - LowestId)];
}

int EntryOfString(std::string_view str)
{
    if (str == orders::NoString)
        return NotFound;
    const auto found = std::find_if(orders::Orders.begin(), orders::Orders.end(),
                                    [str](const orders::Order& order) { return order.str == str; });
    return found == orders::Orders.end() ? NotFound : static_cast<int>(found - orders::Orders.begin());
}

}  // namespace cli
