#include "OrderIndex.h"

#include "OrderData.h"

#include <algorithm>
#include <vector>

namespace mapscript {
namespace {

// Entry positions by identifier, over the table's whole identifier range: the
// annotator looks up every literal it meets, so this is one load, not a scan.
struct IdIndex {
    std::int32_t lowest;
    std::int32_t highest;
    std::vector<std::int16_t> entry;

    IdIndex()
    {
        const auto [low, high] = std::minmax_element(
            orders::Orders.begin(), orders::Orders.end(),
            [](const orders::Order& a, const orders::Order& b) { return a.id < b.id; });
        lowest = low->id;
        highest = high->id;
        entry.assign(static_cast<std::size_t>(highest - lowest + 1), NotFound);
        for (int k = 0; k < orders::OrderCount; ++k) {
            const std::int32_t id = orders::Orders[static_cast<std::size_t>(k)].id;
            auto& slot = entry[static_cast<std::size_t>(id - lowest)];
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
    if (id < index.lowest || id > index.highest)
        return NotFound;
    return index.entry[static_cast<std::size_t>(id - index.lowest)];
}

int EntryOfString(std::string_view str)
{
    if (str == orders::NoString)
        return NotFound;
    const auto found = std::find_if(orders::Orders.begin(), orders::Orders.end(),
                                    [str](const orders::Order& order) { return order.str == str; });
    return found == orders::Orders.end() ? NotFound : static_cast<int>(found - orders::Orders.begin());
}

}  // namespace mapscript
