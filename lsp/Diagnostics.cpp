#include "OrderFeatures.h"

#include "OrderNames.h"
#include "TextFunctions.h"

namespace lsp {
namespace {

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    return quoted;
}

}  // namespace

// A warning on each string passed to an order function that is no order
// string, with the nearest ones; one that differs only in case says so.
Json Diagnostics(const View& view)
{
    const Document& d = view.document;
    Json diagnostics = Json::array();
    PositionCounter positions(d.text, d.lines, view.encoding);
    for (const IndexedLiteral& indexed : d.literals.Literals()) {
        if (indexed.verdict != OrderVerdict::Unknown && indexed.verdict != OrderVerdict::CaseOnly)
            continue;
        const std::string_view content = ContentOf(d.text, indexed.literal);
        std::string message;
        if (indexed.verdict == OrderVerdict::CaseOnly) {
            message = Quoted(content) + " differs from the order string " + Quoted(fw::LowerCase(content)) +
                      " only in case: order strings are lower case";
        } else {
            message = Quoted(content) + " is no order string";
            const std::vector<std::string_view> nearest = NearestOrderStrings(content);
            for (std::size_t k = 0; k < nearest.size(); ++k)
                message += (k == 0 ? "; did you mean " : " or ") + Quoted(nearest[k]);
        }
        diagnostics.push_back({{"range", RangeOf(positions, indexed.literal.begin, indexed.literal.end)},
                               {"severity", 2},
                               {"source", "halvex-orders"},
                               {"message", message}});
    }
    return diagnostics;
}

}  // namespace lsp
