#pragma once

// The order literals of one document, found by the shared scan, and the
// scan's state at each line's start. After an edit the scan begins again at
// the edited line and stops at the first line start past the edit where its
// state is what it was there before: the rest is kept, moved by the edit.

#include "Positions.h"
#include "ScriptLiterals.h"
#include "Syntax.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace lsp {

struct Edit;

// What a string literal passed to an order function holds.
enum class OrderVerdict : std::uint8_t { NotChecked, Valid, Unknown, CaseOnly };

struct IndexedLiteral {
    mapscript::Literal literal;
    OrderVerdict verdict = OrderVerdict::NotChecked;
};

class LiteralIndex {
public:
    void ScanAll(mapscript::Syntax syntax, std::string_view text, const LineIndex& lines);
    // lines is already the new text's; edit in the old text's bytes.
    void Update(mapscript::Syntax syntax, std::string_view text, const LineIndex& lines, const Edit& edit);

    const std::vector<IndexedLiteral>& Literals() const { return literals_; }
    // The literal whose bytes hold offset, its end included where withEnd; or nullptr.
    const IndexedLiteral* At(std::size_t offset, bool withEnd = false) const;
    // The string being typed at offset: the one the scan is inside there,
    // reading offset's line from its start as if the text ended at offset.
    // A JASS string may run on over its line's end into the lines after, but
    // the one being typed begins on the cursor's line, with its call.
    std::optional<mapscript::Literal> StringBefore(mapscript::Syntax syntax, std::string_view text,
                                                   const LineIndex& lines, std::size_t offset) const;

private:
    std::vector<IndexedLiteral> literals_;  // in the script's order
    std::vector<mapscript::LineState> states_;
};

// The name a string literal is passed to, from the text; empty for none.
std::string_view CalleeOf(std::string_view text, const mapscript::Literal& literal);
// The bytes between a string literal's quotes.
std::string_view ContentOf(std::string_view text, const mapscript::Literal& literal);
// A name that contains "Order", as the game's natives that take an order
// string, OrderId and most map makers' wrappers do.
bool TakesOrderString(std::string_view callee);

}  // namespace lsp
