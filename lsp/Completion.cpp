#include "OrderFeatures.h"

#include "OrderData.h"
#include "OrderNames.h"
#include "TextFunctions.h"

#include <string>

namespace lsp {

// Inside a string passed to an order function: the order strings that begin
// with what the string holds before the cursor, in the order the warning on
// a misspelt one suggests them, which sortText keeps in the client's list.
Json Completion(const View& view, Position at)
{
    const Document& d = view.document;
    const std::size_t offset = OffsetOf(d.text, d.lines, at, view.encoding);
    const std::optional<mapscript::Literal> typing = d.literals.StringBefore(d.syntax, d.text, d.lines, offset);
    if (!typing || !TakesOrderString(CalleeOf(d.text, *typing)))
        return Json::array();
    const std::string typed = fw::LowerCase(std::string_view(d.text).substr(typing->begin + 1, offset - typing->begin - 1));
    const Json range = RangeOf(view, typing->begin + 1, offset);
    Json items = Json::array();
    for (const int entry : EntriesBeginningWith(typed)) {
        const orders::Order& order = orders::Orders[static_cast<std::size_t>(entry)];
        const std::string str(order.str);
        // Three digits: the table holds fewer than a thousand orders.
        std::string rank = std::to_string(items.size());
        rank.insert(0, 3 - rank.size(), '0');
        items.push_back({{"label", str},
                         {"kind", 12},
                         {"detail", fw::IntToStr(order.id)},
                         {"sortText", rank},
                         {"filterText", str},
                         {"textEdit", {{"range", range}, {"newText", str}}}});
    }
    return items;
}

}  // namespace lsp
