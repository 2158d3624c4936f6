#include "ConverterCases.h"

namespace cases {
namespace {

using namespace std::string_literals;

const std::string NoString = "Order String does not exist.";
const std::string NoId = "Order Id does not exist.";
const std::string NoRepresentation = "Order Id has no string representation.";
const std::string Invalid = "Invalid input.";
const std::string Empty = "Please write the order you want to convert.";
const std::string MiB(1 << 20, 'x');

ConverterCase Converts(std::string name, std::string input, std::string result)
{
    return {std::move(name), std::move(input), Report::None, "", std::move(result)};
}

ConverterCase Informs(std::string name, std::string input, std::string message)
{
    std::string textAfter = input;
    return {std::move(name), std::move(input), Report::Information, std::move(message), std::move(textAfter)};
}

// The message quotes the lower-cased text, while the edit keeps what was typed.
ConverterCase Rejects(std::string name, std::string input, std::string lowered)
{
    std::string textAfter = input;
    return {std::move(name), std::move(input), Report::Error,
            "'" + lowered + "' is not a valid integer value.", std::move(textAfter)};
}

}  // namespace

const std::vector<ConverterCase>& ConverterCases()
{
    static const std::vector<ConverterCase> table = {
        Converts("IdToString", "851983", "attack"),
        Converts("StringToId", "attack", "851983"),
        Converts("MixedCaseString", "Attack", "851983"),
        Converts("CapitalString", "ATTACK", "851983"),
        Converts("HexId", "0xd000f", "attack"),
        Converts("CapitalHexId", "0XD000F", "attack"),
        Converts("LeadingZeroId", "0851983", "attack"),
        Converts("MegabyteOfZerosThenId", std::string(1 << 20, '0') + "851983", "attack"),
        Converts("Smart", "smart", "851971"),
        Converts("SmartId", "851971", "smart"),
        Converts("SpiritLink", "spiritlink", "854299"),
        Converts("StringWithDigit", "Gold2Lumber", "852233"),
        Converts("StringWithUnderscore", "request_hero", "852239"),
        Converts("LastEntryWithString", "volcano", "852669"),
        Converts("FirstEntry", "852529", "absorb"),

        Informs("EmptyBox", "", Empty),
        Informs("LeadingSpace", " attack", Invalid),
        Informs("MinusSign", "-1", Invalid),
        Informs("PlusSign", "+851983", Invalid),
        Informs("Punctuation", "_attack", Invalid),
        Informs("CapitalOutsideAscii", "\xc3\x84rger", Invalid),
        Informs("LeadingNul", "\0attack"s, Invalid),
        Informs("MegabyteOfSpaces", std::string(1 << 20, ' '), Invalid),
        Informs("NoStringRepresentation", "851976", NoRepresentation),
        Informs("NoStringRepresentationAmongThem", "852000", NoRepresentation),
        Informs("HexNoStringRepresentation", "0xd0008", NoRepresentation),
        Informs("ZeroId", "0", NoId),
        Informs("OneId", "1", NoId),
        Informs("MinusOneAsHex", "0xffffffff", NoId),
        Informs("LargestId", "2147483647", NoId),
        Informs("UnknownString", "attackx", NoString),
        Informs("UnknownCapitalString", "ATTACKX", NoString),
        Informs("TrailingSpaceString", "attack ", NoString),
        Informs("LetterThenDigit", "x1", NoString),
        Informs("LastLetter", "zeppelin", NoString),
        Informs("LastCapital", "Zeppelin", NoString),
        Informs("NoStringMarkerUnreachable", "a-", NoString),
        Informs("StringWithNul", "attack\0"s, NoString),
        Informs("ThousandsOfLetters", std::string(4096, 'q'), NoString),
        Informs("MegabyteOfLetters", MiB, NoString),

        Rejects("TrailingSpaceId", "851983 ", "851983 "),
        Rejects("DigitsThenLetters", "85abc", "85abc"),
        Rejects("DigitsThenCapitals", "85ABC", "85abc"),
        Rejects("DecimalWithHexLetter", "85a", "85a"),
        Rejects("HexPrefixAlone", "0x", "0x"),
        Rejects("DecimalOverflow", "2147483648", "2147483648"),
        Rejects("HexOverflow", "0x100000000", "0x100000000"),
        Rejects("DigitThenNul", "85\0"s, "85\0"s),
        Rejects("ThousandsOfDigits", std::string(4096, '7'), std::string(4096, '7')),
        Rejects("MegabyteOfDigits", std::string(1 << 20, '9'), std::string(1 << 20, '9')),
    };
    return table;
}

}  // namespace cases
