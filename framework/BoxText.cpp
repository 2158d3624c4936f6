#include "BoxText.h"

namespace fw {
namespace {

constexpr std::size_t MaxRun = 64;  // characters: one line of a box
// After the lead byte of a UTF-8 sequence.
constexpr std::size_t MaxContinuationBytes = 3;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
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

// A cut moves over at most MaxContinuationBytes: enough for any valid
// sequence, and a run of stray continuation bytes cannot swallow a half.
std::string Elided(std::string_view text)
{
    if (text.size() <= MaxShownBytes)
        return std::string(text);
    std::size_t headEnd = MaxShownBytes / 2;
    for (std::size_t moved = 0; moved < MaxContinuationBytes && IsContinuationByte(text[headEnd]); ++moved)
        --headEnd;
    std::size_t tailStart = text.size() - MaxShownBytes / 2;
    for (std::size_t moved = 0;
         moved < MaxContinuationBytes && tailStart < text.size() && IsContinuationByte(text[tailStart]); ++moved)
        ++tailStart;
    std::string elided(text.substr(0, headEnd));
    elided += "\xE2\x80\xA6";
    elided += text.substr(tailStart);
    return elided;
}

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
