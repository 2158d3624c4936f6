#include "Syntax.h"

#include "TextFunctions.h"

namespace mapscript {

Syntax SyntaxOfFileName(std::string_view name)
{
    return fw::LowerCase(name).ends_with(".lua") ? Syntax::Lua : Syntax::Jass;
}

}  // namespace mapscript
