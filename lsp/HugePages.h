#pragma once

// A buffer of many megabytes that is about to be written through (a whole
// document, its line index) faults in a few huge pages rather than thousands
// of small ones, where the system offers them only on request.

#include <cstddef>

namespace lsp {

void PreferHugePages(const void* data, std::size_t bytes);

}  // namespace lsp
