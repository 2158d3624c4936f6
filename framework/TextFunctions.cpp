#include "TextFunctions.h"

#include "Exception.h"

#include <optional>

namespace fw {
namespace {

std::optional<unsigned> DigitValue(char c, unsigned base)
{
    unsigned value = 0;
    if (c >= '0' && c <= '9')
        value = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned>(c - 'A' + 10);
    else
        return std::nullopt;
    if (value >= base)
        return std::nullopt;
    return value;
}

// Reads digits of the given base up to limit; nullopt when a byte is no digit,
// there are no digits, or the value passes limit. Leading zeros cost nothing, so
// a megabyte of them is read in one pass without overflowing.
std::optional<std::uint32_t> ParseDigits(std::string_view digits, unsigned base, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = DigitValue(c, base);
        if (!digit)
            return std::nullopt;
        value = value * base + *digit;
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}

std::int32_t StrToInt(std::string_view text)
{
    constexpr std::string_view hexPrefix = "0x";
    const bool hex = text.starts_with(hexPrefix);
    const auto value = hex ? ParseDigits(text.substr(hexPrefix.size()), 16, 0xFFFFFFFFu)
                           : ParseDigits(text, 10, 0x7FFFFFFFu);
    if (!value)
        throw EConvertError(NotAnIntegerMessage(text));
    // Hexadecimal values from 0x80000000 up stand for the negative numbers.
    return static_cast<std::int32_t>(*value);
}

std::string NotAnIntegerMessage(std::string_view text)
{
    // Appended piece by piece: GCC 12 at -O3 warns wrongly about a chain of +.
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

}  // namespace fw
