#pragma once

// The table's search, as --search and the page's filter run it.

#include <string_view>
#include <vector>

namespace mapscript {

// Positions in orders::Orders of the entries whose order string contains
// text, without regard to ASCII case, in table order. Entries without a
// string never match.
std::vector<int> EntriesContaining(std::string_view text);

}  // namespace mapscript
