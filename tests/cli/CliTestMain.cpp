#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstdio>

TestPaths Paths;

// Usage: cli_tests HALVEX-ORDERS ORDER-TABLE.TSV SAMPLES-FOLDER [gtest options]
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s HALVEX-ORDERS ORDER-TABLE.TSV SAMPLES-FOLDER\n", argv[0]);
        return 2;
    }
    Paths = {argv[1], argv[2], argv[3]};
    return RUN_ALL_TESTS();
}
