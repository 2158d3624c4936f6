#pragma once

// The protocol's positions, ranges and versions as a message's params hold
// them; one that is missing, of the wrong type, negative or not a whole
// number throws.

#include "Documents.h"
#include "JsonRpc.h"
#include "Positions.h"

#include <cstdint>

namespace lsp {

Position PositionParam(const Json& position);
Range RangeParam(const Json& range);
// The document's "version", or otherwise where it has none.
std::int64_t VersionParam(const Json& document, std::int64_t otherwise);

}  // namespace lsp
