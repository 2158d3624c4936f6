#pragma once

// What the main window does with each kind of input: one row per case, run by
// every backend's behaviour tests.

#include <ostream>
#include <string>
#include <vector>

namespace cases {

enum class Report {
    None,         // converted: the box holds the other form
    Information,  // an information box; the text stays as typed
    Error,        // the error box; focus and selection stay as they were
};

struct ConverterCase {
    std::string name;  // letters and digits only: it names the test
    std::string input;
    Report report = Report::None;
    std::string message;    // the box's text, when there is a box
    std::string textAfter;  // what the edit holds afterwards
};

const std::vector<ConverterCase>& ConverterCases();

// Test output names a case; its megabyte of input would only bury that.
inline void PrintTo(const ConverterCase& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace cases
