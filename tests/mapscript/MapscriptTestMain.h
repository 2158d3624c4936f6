#pragma once

#include <string>

// The whole of a file in tests/cli/samples, whose folder the test program is given.
std::string ReadSample(const std::string& name);
