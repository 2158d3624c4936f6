#pragma once

// The documents the client has opened, as the client last sent them: whole
// or by changes to a range.

#include "LiteralIndex.h"
#include "Positions.h"
#include "Syntax.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Document {
    mapscript::Syntax syntax = mapscript::Syntax::Jass;
    std::int64_t version = 0;
    std::string text;
    LineIndex lines;
    LiteralIndex literals;
};

struct Range {
    Position start;
    Position end;
};

// One change the client sends: text for the whole document, or for range.
struct Change {
    std::optional<Range> range;
    std::string text;
};

// The bytes a change replaced, in the old text, and how many it put there.
struct Edit {
    std::size_t from = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

class Documents {
public:
    Document& Open(const std::string& uri, std::string_view languageId, std::int64_t version, std::string text);
    Document* Find(const std::string& uri);
    bool Close(const std::string& uri);

private:
    std::map<std::string, Document> open_;
};

// JASS or Lua from the language identifier, else from the name's extension.
mapscript::Syntax SyntaxOf(std::string_view languageId, std::string_view uri);

Edit Apply(Document& document, Change change, PositionEncoding encoding);

}  // namespace cli
