#include "JsonMessage.h"

namespace cli {
namespace {

constexpr int MaxDepth = 64;
constexpr std::size_t MaxValues = 200000;

// Counts nesting and values in one pass that allocates nothing: a value
// ends at each ',' and each closing bracket; strings are skipped whole.
bool WithinBounds(std::string_view body)
{
    int depth = 0;
    std::size_t values = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
        if ((c == ',' || c == ']' || c == '}') && ++values > MaxValues)
            return false;
    }
    return true;
}

}  // namespace

ParsedBody ParseBody(std::string_view body)
{
    ParsedBody parsed;
    if (!WithinBounds(body)) {
        parsed.error = rpc::InvalidRequest;
        parsed.why = "a message nested deeper than " + std::to_string(MaxDepth) + " or holding more than " +
                     std::to_string(MaxValues) + " values";
        return parsed;
    }
    parsed.json = Json::parse(body, nullptr, false);
    if (parsed.json.is_discarded()) {
        parsed.error = rpc::ParseError;
        parsed.why = "a message that is no JSON";
    }
    return parsed;
}

}  // namespace cli
