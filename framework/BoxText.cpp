#include "BoxText.h"

namespace fw {
namespace {

constexpr std::size_t MaxShown = 400;  // bytes: a few lines of a box
constexpr std::size_t MaxRun = 64;     // characters: one line of a box

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Elided(const std::string& text)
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

std::string LongRunsBroken(const std::string& text)
{
    std::string result;
    std::size_t run = 0;  // characters since the last space or line break
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            run = 0;
        } else if (!IsContinuationByte(c)) {
            if (run == MaxRun) {
                result += '\n';
                run = 0;
            }
            ++run;
        }
        result += c;
    }
    return result;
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
    return LongRunsBroken(Elided(text));
}

}  // namespace fw
