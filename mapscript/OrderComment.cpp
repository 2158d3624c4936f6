#include "OrderComment.h"

#include "OrderData.h"

namespace mapscript {

std::string_view NameOf(int entry)
{
    const std::string_view str = orders::Orders[static_cast<std::size_t>(entry)].str;
    return str == orders::NoString ? "(no string)" : str;
}

void MakeComment(std::string& comment, Syntax syntax, const std::vector<std::int16_t>& entries)
{
    comment.clear();
    for (const std::int16_t entry : entries)
        AddName(comment, syntax, entry);
}

void AddName(std::string& comment, Syntax syntax, int entry)
{
    if (comment.empty())
        comment.assign(syntax == Syntax::Jass ? " // " : " -- ");
    else
        comment += ", ";
    comment += NameOf(entry);
}

bool EndsWithComment(std::string_view before, std::string_view rest, std::string_view comment)
{
    if (rest.size() >= comment.size())
        return rest.ends_with(comment);
    const std::size_t inBefore = comment.size() - rest.size();
    return comment.ends_with(rest) && before.size() >= inBefore && before.ends_with(comment.substr(0, inBefore));
}

}  // namespace mapscript
