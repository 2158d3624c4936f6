#include "OrderFeatures.h"

#include "Annotator.h"
#include "OrderComment.h"

#include <algorithm>

namespace lsp {
namespace {

using Literals = std::vector<IndexedLiteral>;

Literals::const_iterator FirstEndingFrom(const Literals& literals, std::size_t offset)
{
    return std::partition_point(literals.begin(), literals.end(),
                                [&](const IndexedLiteral& l) { return l.literal.end < offset; });
}

// Whether the line already ends with the comment --annotate gives it: its
// names are written there, and a hint would say them twice. A comment longer
// than the line, or than the annotator writes, is none it ends with.
bool Named(const Document& d, std::size_t line)
{
    const std::string_view text = d.text;
    const std::size_t start = d.lines.Start(line);
    const std::string_view own = text.substr(start, ContentEnd(text, d.lines, line) - start);
    const std::size_t longest = std::min(own.size(), mapscript::Annotator::MaxCommentLength);
    const Literals& literals = d.literals.Literals();
    std::string comment;
    for (auto it = FirstEndingFrom(literals, start + 1); it != literals.end() && it->literal.begin < start + own.size();
         ++it) {
        if (it->literal.kind != mapscript::Literal::Kind::Integer)
            continue;
        mapscript::AddName(comment, d.syntax, it->literal.entry);
        if (comment.size() > longest)
            return false;
    }
    return !comment.empty() && mapscript::EndsWithComment({}, own, comment);
}

}  // namespace

// After each integer literal that names an order, its name, as --annotate
// writes it, on the lines that do not name them yet.
Json InlayHints(const View& view, Position from, Position to)
{
    const Document& d = view.document;
    const std::size_t begin = OffsetOf(d.text, d.lines, from, view.encoding);
    const std::size_t end = OffsetOf(d.text, d.lines, to, view.encoding);
    Json hints = Json::array();
    const Literals& literals = d.literals.Literals();
    PositionCounter positions(d.text, d.lines, view.encoding);
    std::size_t line = static_cast<std::size_t>(-1);
    bool named = false;
    for (auto it = FirstEndingFrom(literals, begin); it != literals.end() && it->literal.end <= end; ++it) {
        if (it->literal.kind != mapscript::Literal::Kind::Integer)
            continue;
        if (const std::size_t here = d.lines.LineOf(it->literal.begin); here != line) {
            line = here;
            named = Named(d, line);
        }
        if (named)
            continue;
        const Position at = positions.At(it->literal.end);
        hints.push_back({{"position", {{"line", at.line}, {"character", at.character}}},
                         {"label", std::string(mapscript::NameOf(it->literal.entry))},
                         {"paddingLeft", true}});
    }
    return hints;
}

}  // namespace lsp
