#include "OrderSearch.h"

#include "OrderData.h"
#include "TextFunctions.h"

#include <string>

namespace mapscript {

std::vector<int> EntriesContaining(std::string_view text)
{
    const std::string wanted = fw::LowerCase(text);
    std::vector<int> found;
    for (int k = 0; k < orders::OrderCount; ++k) {
        const orders::Order& order = orders::Orders[static_cast<std::size_t>(k)];
        if (order.str != orders::NoString && order.str.find(wanted) != std::string_view::npos)
            found.push_back(k);
    }
    return found;
}

}  // namespace mapscript
