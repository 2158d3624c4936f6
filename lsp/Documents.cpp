#include "Documents.h"

#include <algorithm>
#include <utility>

namespace lsp {

namespace {

void Take(Document& document, std::string text, std::size_t lineEnds)
{
    document.text = DocumentText(std::move(text));
    document.lines = LineIndex(document.text, lineEnds);
    document.literals.ScanAll(document.syntax, document.text, document.lines);
}

// What a document's indexes are counted as holding for each line (where it
// starts and the scan's state there) and for each literal: fixed figures, so
// that a 32-bit build refuses what a 64-bit one does; each at least what an
// entry takes on either.
constexpr std::size_t LineCost = 32;
constexpr std::size_t LiteralCost = 48;
static_assert(LineCost >= sizeof(std::size_t) + sizeof(mapscript::LineState));
static_assert(LiteralCost >= sizeof(IndexedLiteral));

// What a text costs before it is scanned: its bytes and its lines.
std::size_t Cost(std::size_t bytes, std::size_t lineEnds)
{
    return bytes + lineEnds * LineCost;
}

}  // namespace

mapscript::Syntax SyntaxOf(std::string_view languageId, std::string_view uri)
{
    if (languageId == "jass" || languageId == "vjass")
        return mapscript::Syntax::Jass;
    if (languageId == "lua")
        return mapscript::Syntax::Lua;
    const std::size_t end = std::min(uri.find('?'), uri.find('#'));
    return mapscript::SyntaxOfFileName(uri.substr(0, end));
}

Document* Documents::Open(const std::string& uri, std::string_view languageId, std::int64_t version,
                          std::string text)
{
    Close(uri);
    const std::size_t lineEnds = CountLineEnds(text);
    if (Cost(text.size(), lineEnds) > MaxTotalBytes - total_)
        return nullptr;
    Document& document = open_[uri];
    document.syntax = SyntaxOf(languageId, uri);
    document.version = version;
    Take(document, std::move(text), lineEnds);
    return Charged(uri, document) ? &document : nullptr;
}

Document* Documents::Find(const std::string& uri)
{
    const auto found = open_.find(uri);
    return found == open_.end() ? nullptr : &found->second;
}

bool Documents::Close(const std::string& uri)
{
    const auto found = open_.find(uri);
    if (found == open_.end())
        return false;
    total_ -= found->second.cost;
    open_.erase(found);
    return true;
}

bool Documents::Apply(const std::string& uri, Change change, PositionEncoding encoding)
{
    Document& document = open_.at(uri);
    std::size_t from = 0;
    std::size_t to = document.text.size();
    if (change.range) {
        from = OffsetOf(document.text, document.lines, change.range->start, encoding);
        to = OffsetOf(document.text, document.lines, change.range->end, encoding);
        if (to < from)
            std::swap(from, to);
    }
    // What the change brings, before it is indexed; what it takes away is
    // counted once it has been.
    const std::size_t lineEnds = CountLineEnds(change.text);
    if (Cost(change.text.size(), lineEnds) > MaxTotalBytes - total_ + (change.range ? to - from : document.cost)) {
        Close(uri);
        return false;
    }
    if (!change.range) {
        Take(document, std::move(change.text), lineEnds);
        return Charged(uri, document);
    }
    const Edit edit{from, to - from, change.text.size()};
    document.text.Replace(from, to - from, change.text);
    document.lines.Replace(document.text, edit.from, edit.removed, edit.inserted);
    document.literals.Update(document.syntax, document.text, document.lines, edit);
    return Charged(uri, document);
}

bool Documents::Charged(const std::string& uri, Document& document)
{
    const std::size_t cost = document.text.size() + document.lines.Count() * LineCost +
                             document.literals.Literals().size() * LiteralCost;
    total_ -= document.cost;
    document.cost = 0;
    if (cost > MaxTotalBytes - total_) {
        open_.erase(uri);
        return false;
    }
    document.cost = cost;
    total_ += cost;
    return true;
}

}  // namespace lsp
