#include "Documents.h"

#include <algorithm>

namespace cli {

namespace {

void Take(Document& document, std::string text)
{
    document.text = DocumentText(text);
    std::string().swap(text);  // a moved-in empty string would keep the block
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

Document* Documents::Open(const std::string& uri, std::string_view languageId, std::int64_t version,
                          std::string text)
{
    Close(uri);
    if (text.size() > MaxTotalBytes - total_)
        return nullptr;
    Document& document = open_[uri];
    document.syntax = SyntaxOf(languageId, uri);
    document.version = version;
    total_ += text.size();
    Take(document, std::move(text));
    return &document;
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
    total_ -= found->second.text.size();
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
    const std::size_t others = total_ - document.text.size();
    if (change.text.size() > MaxTotalBytes - others - (document.text.size() - (to - from))) {
        Close(uri);
        return false;
    }
    total_ = others + document.text.size() - (to - from) + change.text.size();
    if (!change.range) {
        Take(document, std::move(change.text));
        return true;
    }
    const Edit edit{from, to - from, change.text.size()};
    document.text.Replace(from, to - from, change.text);
    document.lines.Replace(document.text, edit.from, edit.removed, edit.inserted);
    document.literals.Update(document.syntax, document.text, document.lines, edit);
    return true;
}

}  // namespace cli
