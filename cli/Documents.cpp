#include "Documents.h"

#include <algorithm>

namespace cli {

namespace {

// Room for typing: the first edit of a big document would otherwise copy it whole.
void Take(Document& document, std::string text)
{
    document.text = std::move(text);
    document.text.reserve(document.text.size() + document.text.size() / 8);
    document.lines = LineIndex(document.text);
    document.literals.ScanAll(document.syntax, document.text, document.lines);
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

Document& Documents::Open(const std::string& uri, std::string_view languageId, std::int64_t version,
                          std::string text)
{
    Document& document = open_[uri];
    document.syntax = SyntaxOf(languageId, uri);
    document.version = version;
    Take(document, std::move(text));
    return document;
}

Document* Documents::Find(const std::string& uri)
{
    const auto found = open_.find(uri);
    return found == open_.end() ? nullptr : &found->second;
}

bool Documents::Close(const std::string& uri)
{
    return open_.erase(uri) > 0;
}

Edit Apply(Document& document, Change change, PositionEncoding encoding)
{
    if (!change.range) {
        const Edit edit{0, document.text.size(), change.text.size()};
        Take(document, std::move(change.text));
        return edit;
    }
    std::size_t from = OffsetOf(document.text, document.lines, change.range->start, encoding);
    std::size_t to = OffsetOf(document.text, document.lines, change.range->end, encoding);
    if (to < from)
        std::swap(from, to);
    const Edit edit{from, to - from, change.text.size()};
    document.text.replace(from, to - from, change.text);
    document.lines.Replace(document.text, edit.from, edit.removed, edit.inserted);
    document.literals.Update(document.syntax, document.text, document.lines, edit);
    return edit;
}

}  // namespace cli
