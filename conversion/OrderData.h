#pragma once

// Warcraft III's order table, defined once for the window and the command
// line. Plain data: it includes no framework and no toolkit.

#include <array>
#include <cstdint>
#include <string_view>

namespace orders {

struct Order {
    std::int32_t id;
    std::string_view str;  // "-" for an identifier without a string
};

inline constexpr int OrderCount = 364;
inline constexpr std::string_view NoString = "-";

// The entries in table order: entry k of the window's table is Orders[k - 1].
extern const std::array<Order, OrderCount> Orders;

}  // namespace orders
