#pragma once

// Starts the language server under test with arguments: halvex-orders, or
// the server the command line names instead (node lsp-node.js).

#include "RunProgram.h"

#include <string>
#include <vector>

inline ProgramRun RunServer(const std::vector<std::string>& arguments, const std::string& input)
{
    std::vector<std::string> all = Paths.serverArguments;
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(Paths.server, all, input);
}
