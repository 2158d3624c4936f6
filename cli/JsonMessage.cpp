#include "JsonMessage.h"

namespace cli {
namespace {

constexpr int MaxDepth = 64;
constexpr std::size_t MaxValues = 200000;

// Counts what the tree would hold, and stops at the first limit passed or
// the first syntax error.
class Bounds : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool key(string_t&) override { return Value(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        syntax = e.what();
        return false;
    }

    std::string syntax;
    bool tooBig = false;

private:
    bool Value()
    {
        if (++values_ > MaxValues)
            tooBig = true;
        return !tooBig;
    }
    bool Open()
    {
        if (++depth_ > MaxDepth)
            tooBig = true;
        return Value();
    }
    bool Close()
    {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

ParsedBody ParseBody(std::string_view body)
{
    Bounds bounds;
    Json::sax_parse(body, &bounds);
    ParsedBody parsed;
    if (bounds.tooBig) {
        parsed.error = rpc::InvalidRequest;
        parsed.why = "a message nested deeper than " + std::to_string(MaxDepth) + " or holding more than " +
                     std::to_string(MaxValues) + " values";
    } else if (!bounds.syntax.empty()) {
        parsed.error = rpc::ParseError;
        parsed.why = bounds.syntax;
    } else {
        parsed.json = Json::parse(body);
    }
    return parsed;
}

}  // namespace cli
