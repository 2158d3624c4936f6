#pragma once

// How the server words an order: its string or "(no string)" with both
// spellings of its identifier; and the order strings a text may have meant.

#include <string>
#include <string_view>
#include <vector>

namespace lsp {

std::string HexOf(int entry);
// `attack` — `851983` (`0xd000f`)
std::string Described(int entry);

// The entries whose order strings begin with lowered, the shortest first
// (the fewest letters to add), then in table order: completion's items.
std::vector<int> EntriesBeginningWith(std::string_view lowered);

// What a text that is no order string may have meant, at most three: first
// the order strings that begin with it, as completion offers them, then
// those at the least edit distance from it, in table order.
std::vector<std::string_view> NearestOrderStrings(std::string_view text);

}  // namespace lsp
