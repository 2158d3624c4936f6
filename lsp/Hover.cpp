#include "OrderFeatures.h"

#include "OrderIndex.h"
#include "OrderNames.h"

namespace lsp {

Json RangeOf(const View& view, std::size_t begin, std::size_t end)
{
    PositionCounter positions(view.document.text, view.document.lines, view.encoding);
    return RangeOf(positions, begin, end);
}

Json RangeOf(PositionCounter& positions, std::size_t begin, std::size_t end)
{
    const Position from = positions.At(begin);
    const Position to = positions.At(end);
    return {{"start", {{"line", from.line}, {"character", from.character}}},
            {"end", {{"line", to.line}, {"character", to.character}}}};
}

// An integer literal names its entry; a string literal that is an order
// string gets its identifier.
Json Hover(const View& view, Position at)
{
    const Document& d = view.document;
    const IndexedLiteral* found = d.literals.At(OffsetOf(d.text, d.lines, at, view.encoding));
    if (!found)
        return nullptr;
    const mapscript::Literal& literal = found->literal;
    int entry = literal.entry;
    if (literal.kind == mapscript::Literal::Kind::String)
        entry = literal.closed ? mapscript::EntryOfString(ContentOf(d.text, literal)) : mapscript::NotFound;
    if (entry == mapscript::NotFound)
        return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", Described(entry)}}},
            {"range", RangeOf(view, literal.begin, literal.end)}};
}

}  // namespace lsp
