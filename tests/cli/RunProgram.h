#pragma once

// Starts the built halvex-orders as a user's shell would, with the given
// arguments and standard input, and collects what it writes and its exit
// status. Files stand in for the pipes, so nothing can fill up and stall.

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& input = "");

// The program under test and the test data, from the command line.
struct TestPaths {
    std::string program;
    std::string orderTable;  // tests/conversion/order-table.tsv
    std::string samples;     // tests/cli/samples
    // What serves --lsp: the program, or another one with the arguments that
    // come before its own (node and lsp-node.js).
    std::string server;
    std::vector<std::string> serverArguments;
};
extern TestPaths Paths;

std::string ReadFile(const std::string& path);
