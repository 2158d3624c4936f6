#include "Application.h"

#include <gtest/gtest.h>

// The forms need the toolkit running, though these tests never show them.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    fw::Application->Initialize();
    return RUN_ALL_TESTS();
}
