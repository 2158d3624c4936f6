#pragma once

// Whether two JSON values are the same, kinds of number included: nlohmann's
// own == takes 1 and 1.0, or an unsigned and an integer 1, as equal.

#include <nlohmann/json.hpp>

inline bool SameJson(const nlohmann::json& a, const nlohmann::json& b)
{
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !SameJson(x.value(), y.value()))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (!SameJson(a[k], b[k]))
                return false;
        }
        return true;
    }
    return a == b;
}
