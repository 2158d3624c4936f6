#include "BoxText.h"

namespace fw {
namespace {

constexpr std::size_t MaxShown = 1000;  // bytes; some ten lines of a wide box

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

std::string BoxDisplayText(const std::string& text)
{
    if (text.size() <= MaxShown)
        return text;
    std::size_t headEnd = MaxShown / 2;
    while (headEnd > 0 && IsContinuationByte(text[headEnd]))
        --headEnd;
    std::size_t tailStart = text.size() - MaxShown / 2;
    while (tailStart < text.size() && IsContinuationByte(text[tailStart]))
        ++tailStart;
    return text.substr(0, headEnd) + "\xE2\x80\xA6" + text.substr(tailStart);
}

}  // namespace fw
