#pragma once

// Lookups over the order table for the command line and its other front
// ends: the same first-match scans as the window's, and a direct index for
// the annotator's hot path.

#include <cstdint>
#include <string_view>

namespace mapscript {

inline constexpr int NotFound = -1;

// Position in orders::Orders of the entry with identifier id, or NotFound.
int EntryOfId(std::int64_t id);

// Position of the entry whose string equals str byte for byte, or NotFound.
// The no-string marker is no order string and is never found.
int EntryOfString(std::string_view str);

}  // namespace mapscript
