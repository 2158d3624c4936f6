#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

TestPaths Paths;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream all;
    all << file.rdbuf();
    return all.str();
}

// Usage: cli_tests or lsp_tests HALVEX-ORDERS ORDER-TABLE.TSV SAMPLES-FOLDER [SERVER [ARGUMENT...]]
// [gtest options]; SERVER and its arguments start the language server in
// place of HALVEX-ORDERS.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s HALVEX-ORDERS ORDER-TABLE.TSV SAMPLES-FOLDER [SERVER [ARGUMENT...]]\n", argv[0]);
        return 2;
    }
    Paths = {argv[1], argv[2], argv[3], argc > 4 ? argv[4] : argv[1], {}};
    for (int k = 5; k < argc; ++k)
        Paths.serverArguments.push_back(argv[k]);
    return RUN_ALL_TESTS();
}
