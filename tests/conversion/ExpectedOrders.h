#pragma once

// The order table as the test data file order-table.tsv writes it, read on
// its own: a test compares the program's table against it, never against
// the program's table itself.

#include <cstdint>
#include <string>
#include <vector>

namespace expected {

struct Order {
    std::int32_t id;
    std::string str;  // "-" where the identifier has no string
};

// Entry 1 first, as the file lists them.
const std::vector<Order>& Orders();

}  // namespace expected
