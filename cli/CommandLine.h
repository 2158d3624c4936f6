#pragma once

// What the command line asks for, read from the arguments.

#include "Syntax.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

struct Command {
    enum class Action { Convert, ConvertInput, List, Search, Annotate, Lsp, Help, Version };
    Action action = Action::ConvertInput;
    std::vector<std::string> orders;  // Convert
    bool json = false;                // List
    std::string text;                 // Search
    std::optional<mapscript::Syntax> syntax;     // Annotate: as asked, else from the file's name
    std::optional<std::string> file;  // Annotate: else standard input
};

struct UsageError {
    std::string message;
};

// Options begin with "--"; every other argument, and every one after "--",
// is an order to convert.
std::variant<Command, UsageError> ReadCommandLine(const std::vector<std::string>& arguments);

extern const char* const UsageText;

}  // namespace cli
