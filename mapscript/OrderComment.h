#pragma once

// The comment --annotate gives a line: the names of the orders its integer
// literals hold, in order, after the language's comment mark. A line that
// already ends with that comment is named: the annotator leaves it as it is
// and the language server draws no names beside its literals.

#include "Syntax.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mapscript {

// An entry's order string, or "(no string)".
std::string_view NameOf(int entry);

// Sets comment to " // attack, move" in JASS, " -- attack, move" in Lua;
// given the string to fill, the annotator makes no new one a line.
void MakeComment(std::string& comment, Syntax syntax, const std::vector<std::int16_t>& entries);
// Adds the next entry's name to such a comment, empty before the first.
void AddName(std::string& comment, Syntax syntax, int entry);

// Whether a line whose bytes are before followed by rest, its line end not
// among them, ends with comment.
bool EndsWithComment(std::string_view before, std::string_view rest, std::string_view comment);

}  // namespace mapscript
