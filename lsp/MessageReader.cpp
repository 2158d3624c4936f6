#include "MessageReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace lsp {
namespace {

constexpr std::string_view LengthHeader = "content-length:";
// Where the body holds a string's bytes unescaped: "Halvex-Verbatim: OFFSET
// LENGTH", from Halvex's own client, once the server has said it reads it.
constexpr std::string_view VerbatimHeader = "halvex-verbatim:";

char Lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A header's decimal count; past 2^64 it saturates, which no bound admits.
std::optional<std::uint64_t> Count(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        count = count > (UINT64_MAX - digit) / 10 ? UINT64_MAX : count * 10 + digit;
    }
    return count;
}

std::size_t Clamped(std::uint64_t count)
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, SIZE_MAX));
}

}  // namespace

void MessageReader::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        switch (state_) {
        case State::Header: {
            const std::size_t newline = bytes.find('\n');
            const std::size_t take = newline == std::string_view::npos ? bytes.size() : newline;
            if (line_.size() + take > MaxHeaderLineLength) {
                Fail("a header line longer than " + std::to_string(MaxHeaderLineLength) + " bytes");
                bytes.remove_prefix(take);
                break;
            }
            line_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (newline != std::string_view::npos) {
                bytes.remove_prefix(1);
                HeaderLine();
            }
            break;
        }
        case State::Body: {
            const std::size_t take =
                static_cast<std::size_t>(std::min<std::uint64_t>(length_ - body_.Size(), bytes.size()));
            body_.Append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (body_.Size() == length_) {
                state_ = State::Header;
                sink_.Message(body_);
                body_.Clear();
            }
            break;
        }
        case State::Skip: {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(toSkip_, bytes.size()));
            toSkip_ -= take;
            bytes.remove_prefix(take);
            if (toSkip_ == 0)
                state_ = State::Header;
            break;
        }
        case State::Resync:
            Resync(bytes);
            break;
        }
    }
}

char* MessageReader::Room(std::size_t length)
{
    return length > MaxContentLength ? nullptr : body_.Room(length);
}

void MessageReader::Written(std::uint64_t length, Verbatim verbatim)
{
    if (length > MaxContentLength) {
        sink_.TooLong(length);
    } else {
        body_.Written(static_cast<std::size_t>(length), verbatim);
        sink_.Message(body_);
    }
    body_.Clear();
}

void MessageReader::HeaderLine()
{
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    if (line_.empty()) {
        if (lines_ == 0)
            return;  // a stray line end between messages
        const bool hadLength = lengthSeen_;
        const std::uint64_t length = length_;
        const Verbatim verbatim = verbatim_;
        lines_ = 0;
        lengthSeen_ = false;
        verbatim_ = {};
        if (!hadLength) {
            Fail("a header without Content-Length");
            return;
        }
        if (length > MaxContentLength) {
            sink_.TooLong(length);
            toSkip_ = length;
            state_ = State::Skip;
            return;
        }
        state_ = State::Body;
        body_.Expect(static_cast<std::size_t>(length), verbatim);
        if (length == 0) {
            state_ = State::Header;
            sink_.Message(body_);
        }
        return;
    }

    if (++lines_ > MaxHeaderLines) {
        Fail("more than " + std::to_string(MaxHeaderLines) + " header lines");
        return;
    }
    const std::size_t colon = line_.find(':');
    if (colon == std::string::npos) {
        Fail("a header line without a colon");
        return;
    }
    std::string name = line_.substr(0, colon + 1);
    std::transform(name.begin(), name.end(), name.begin(), Lowered);
    const std::string_view value = Trimmed(std::string_view(line_).substr(colon + 1));
    if (name == LengthHeader) {
        // The whole declared length is skipped, however long.
        const std::optional<std::uint64_t> length = Count(value);
        if (!length) {
            Fail(value.empty() ? "an empty Content-Length" : "a Content-Length that is no number");
            return;
        }
        if (lengthSeen_ && *length != length_) {
            Fail("two different Content-Length headers");
            return;
        }
        lengthSeen_ = true;
        length_ = *length;
    } else if (name == VerbatimHeader) {
        const std::size_t space = value.find(' ');
        const std::optional<std::uint64_t> offset = Count(value.substr(0, space));
        const std::optional<std::uint64_t> length =
            space == std::string_view::npos ? std::nullopt : Count(value.substr(space + 1));
        if (!offset || !length) {
            Fail("a Halvex-Verbatim header that is not two numbers");
            return;
        }
        // The reader checks that the string stands within the body.
        verbatim_ = {Clamped(*offset), Clamped(*length)};
    }
    line_.clear();
}

void MessageReader::Fail(std::string_view why)
{
    sink_.BadFrame(why);
    line_.clear();
    lines_ = 0;
    lengthSeen_ = false;
    verbatim_ = {};
    matched_ = 0;
    state_ = State::Resync;
}

// Reads on to the next "Content-Length:", in any case of letters, which
// begins the next header; its 'c' occurs only first, so a mismatch restarts
// the match at this byte.
void MessageReader::Resync(std::string_view& bytes)
{
    while (!bytes.empty()) {
        const char c = Lowered(bytes.front());
        bytes.remove_prefix(1);
        if (c == LengthHeader[matched_])
            ++matched_;
        else
            matched_ = c == LengthHeader[0] ? 1 : 0;
        if (matched_ == LengthHeader.size()) {
            line_ = "Content-Length:";
            state_ = State::Header;
            return;
        }
    }
}

}  // namespace lsp
