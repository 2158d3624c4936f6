#include "MapscriptTestMain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string SamplesFolder;

}  // namespace

std::string ReadSample(const std::string& name)
{
    std::ifstream file(SamplesFolder + "/" + name, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read sample " + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Usage: mapscript_tests SAMPLES-FOLDER [gtest options]
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SAMPLES-FOLDER\n", argv[0]);
        return 2;
    }
    SamplesFolder = argv[1];
    return RUN_ALL_TESTS();
}
