#include "ExpectedOrders.h"

#include "OrderTableFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace expected {
namespace {

[[noreturn]] void Malformed(std::string_view line)
{
    std::fprintf(stderr, "order-table.tsv: malformed line \"%.*s\"\n", static_cast<int>(line.size()), line.data());
    std::abort();
}

Order Parse(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab + 1 == line.size())
        Malformed(line);
    Order order{};
    const char* end = line.data() + tab;
    const auto [stop, error] = std::from_chars(line.data(), end, order.id);
    if (error != std::errc{} || stop != end)
        Malformed(line);
    order.str = line.substr(tab + 1);
    return order;
}

std::vector<Order> Read(std::string_view file)
{
    std::vector<Order> orders;
    while (!file.empty()) {
        const std::size_t newline = file.find('\n');
        const std::string_view line = file.substr(0, newline);
        if (!line.empty())
            orders.push_back(Parse(line));
        file = newline == std::string_view::npos ? std::string_view{} : file.substr(newline + 1);
    }
    return orders;
}

}  // namespace

const std::vector<Order>& Orders()
{
    static const std::vector<Order> orders = Read(OrderTableFile);
    return orders;
}

}  // namespace expected
