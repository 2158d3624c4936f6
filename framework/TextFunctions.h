#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Lower-cases the ASCII letters A to Z; every other byte is kept as it is.
std::string LowerCase(std::string_view text);

// Decimal text of value: no leading zeros, a minus sign only for negatives.
std::string IntToStr(std::int32_t value);

// Accepts decimal digits (leading zeros allowed) up to 2147483647, or "0x"
// followed by hexadecimal digits whose value fits in 32 bits, read as two's
// complement. Nothing may stand before or after the digits. Anything else raises
// EConvertError(NotAnIntegerMessage(text)).
std::int32_t StrToInt(std::string_view text);

// "'<text>' is not a valid integer value".
std::string NotAnIntegerMessage(std::string_view text);

}  // namespace fw
