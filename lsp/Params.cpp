#include "Params.h"

#include <stdexcept>

namespace lsp {
namespace {

// Asked for as an integer, a JSON number such as 1e300 or 1.5 would be cast
// out of a double, which is undefined past the integer's range.
void ExpectWholeNumber(const Json& value, const char* what)
{
    if (!value.is_number_integer())
        throw std::invalid_argument(std::string(what) + " that is not a whole number");
}

std::uint64_t Coordinate(const Json& value)
{
    ExpectWholeNumber(value, "a position");
    if (!value.is_number_unsigned())
        throw std::invalid_argument("a negative position");
    return value.get<std::uint64_t>();
}

}  // namespace

Position PositionParam(const Json& position)
{
    return {Coordinate(position.at("line")), Coordinate(position.at("character"))};
}

Range RangeParam(const Json& range)
{
    return {PositionParam(range.at("start")), PositionParam(range.at("end"))};
}

std::int64_t VersionParam(const Json& document, std::int64_t otherwise)
{
    if (!document.contains("version"))
        return otherwise;
    const Json& version = document["version"];
    ExpectWholeNumber(version, "a version");
    return version.get<std::int64_t>();
}

}  // namespace lsp
