#include "JsonMessage.h"

#include "JsonReader.h"

#include <utility>
#include <vector>

namespace lsp {
namespace {

constexpr int MaxDepth = 64;
constexpr std::size_t MaxValues = 200000;

// Builds the tree as the parser reads, moving each string into it (the
// library's own builder copies them: a document sent whole would be held
// twice more), and stops at the first value past the bounds.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& value) override { return Value(std::move(value)); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool key(string_t& name) override
    {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override
    {
        if (error == 0)
            error = rpc::ParseError;
        return false;
    }

    Json root;
    int error = 0;

private:
    template <typename T>
    bool Value(T&& value)
    {
        return Place(Json(std::forward<T>(value))) != nullptr;
    }

    bool Open(Json container)
    {
        Json* placed = Place(std::move(container));
        if (!placed)
            return false;
        if (open_.size() == MaxDepth) {
            error = rpc::InvalidRequest;
            return false;
        }
        open_.push_back(placed);
        return true;
    }

    bool Close()
    {
        open_.pop_back();
        return true;
    }

    Json* Place(Json value)
    {
        if (++values_ > MaxValues) {
            error = rpc::InvalidRequest;
            return nullptr;
        }
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& member = container[key_];
        member = std::move(value);
        return &member;
    }

    std::vector<Json*> open_;
    std::string key_;
    std::size_t values_ = 0;
};

}  // namespace

ParsedBody ParseBody(MessageBody& body)
{
    ParsedBody parsed;
    TreeBuilder builder;
    if (ReadJson(body, builder)) {
        parsed.json = std::move(builder.root);
        return parsed;
    }
    parsed.error = builder.error == 0 ? rpc::ParseError : builder.error;
    parsed.why = parsed.error == rpc::ParseError
                     ? "a message that is no JSON"
                     : "a message nested deeper than " + std::to_string(MaxDepth) + " or holding more than " +
                           std::to_string(MaxValues) + " values";
    parsed.json = Json(Json::value_t::discarded);
    return parsed;
}

}  // namespace lsp
