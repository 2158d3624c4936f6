#pragma once

// The two languages of map scripts, and which one a file is written in.

#include <string_view>

namespace mapscript {

enum class Syntax { Jass, Lua };

// Lua for a name ending in ".lua", in any case of letters; JASS for ".j",
// ".ai" and anything else.
Syntax SyntaxOfFileName(std::string_view name);

}  // namespace mapscript
