#pragma once

// What the language server answers about order literals, each from the
// document's literal index: hover, inlay hints, completion, diagnostics and
// code actions, as the protocol's JSON.

#include "Documents.h"
#include "JsonRpc.h"

#include <cstddef>
#include <string>

namespace lsp {

struct View {
    const Document& document;
    PositionEncoding encoding;
};

Json RangeOf(const View& view, std::size_t begin, std::size_t end);
Json RangeOf(PositionCounter& positions, std::size_t begin, std::size_t end);

Json Hover(const View& view, Position at);
Json InlayHints(const View& view, Position from, Position to);
Json Completion(const View& view, Position at);
Json Diagnostics(const View& view);
Json CodeActions(const View& view, const std::string& uri, Position from, Position to);

}  // namespace lsp
