#include "JsonReader.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {
namespace {

using Sax = nlohmann::json_sax<Json>;

// From this many bytes between its quotes a string is unescaped where it
// lies; the rest of the message, copied out then, is mostly far shorter.
constexpr std::size_t InPlaceLength = 512;

constexpr std::size_t Invalid = static_cast<std::size_t>(-1);
constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t Highs = 0x8080808080808080ull;

// Whether any of eight bytes is a backslash, a control character or not ASCII.
bool Special(std::uint64_t bytes)
{
    const std::uint64_t backslashes = bytes ^ (Ones * '\\');
    return ((bytes | ((backslashes - Ones) & ~backslashes) | ((bytes - Ones * 0x20) & ~bytes)) & Highs) != 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of the four hex digits at in, or -1.
long CodeUnit(const char* in)
{
    long unit = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = HexDigit(in[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The length of the UTF-8 sequence that begins at in, as RFC 3629 allows
// them; 0 where none does.
std::size_t Utf8Length(const char* in, const char* end)
{
    const auto byte = [&](std::ptrdiff_t k) { return static_cast<unsigned char>(in[k]); };
    const auto follows = [&](std::ptrdiff_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return k < end - in && byte(k) >= low && byte(k) <= high;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool second = lead == 0xE0 ? follows(1, 0xA0) : lead == 0xED ? follows(1, 0x80, 0x9F) : follows(1);
        return second && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = lead == 0xF0 ? follows(1, 0x90) : lead == 0xF4 ? follows(1, 0x80, 0x8F) : follows(1);
        return second && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

char* PutUtf8(char* out, unsigned long code)
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The escape at in, a backslash and what follows, written at out; where in
// goes on after it, or nullptr where it is none. What it writes is never
// longer than what it reads.
const char* Unescaped(const char* in, const char* end, char*& out)
{
    if (end - in < 2)
        return nullptr;
    switch (in[1]) {
    case '"': *out++ = '"'; return in + 2;
    case '\\': *out++ = '\\'; return in + 2;
    case '/': *out++ = '/'; return in + 2;
    case 'b': *out++ = '\b'; return in + 2;
    case 'f': *out++ = '\f'; return in + 2;
    case 'n': *out++ = '\n'; return in + 2;
    case 'r': *out++ = '\r'; return in + 2;
    case 't': *out++ = '\t'; return in + 2;
    case 'u': break;
    default: return nullptr;
    }
    if (end - in < 6)
        return nullptr;
    long code = CodeUnit(in + 2);
    in += 6;
    if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF))
        return nullptr;
    if (code >= 0xD800 && code <= 0xDBFF) {
        // A high surrogate must have its low one next.
        if (end - in < 6 || in[0] != '\\' || in[1] != 'u')
            return nullptr;
        const long low = CodeUnit(in + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return nullptr;
        in += 6;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    out = PutUtf8(out, static_cast<unsigned long>(code));
    return in;
}

// The bytes of [in, end), a string's between its quotes, unescaped at out,
// which may be in itself or before it; how many, or Invalid where they are
// no JSON string.
std::size_t Unescape(const char* in, const char* end, char* out)
{
    char* const start = out;
    while (in != end) {
        while (end - in >= 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, in, sizeof bytes);
            if (Special(bytes))
                break;
            std::memcpy(out, &bytes, sizeof bytes);
            in += 8;
            out += 8;
        }
        if (in == end)
            break;
        const auto byte = static_cast<unsigned char>(*in);
        if (byte == '\\') {
            in = Unescaped(in, end, out);
            if (!in)
                return Invalid;
        } else if (byte >= 0x80) {
            const std::size_t length = Utf8Length(in, end);
            if (length == 0)
                return Invalid;
            for (std::size_t k = 0; k < length; ++k)
                *out++ = *in++;
        } else if (byte >= 0x20) {
            *out++ = *in++;
        } else {
            return Invalid;
        }
    }
    return static_cast<std::size_t>(out - start);
}

// Whether [in, end) is UTF-8 as RFC 3629 allows it.
bool ValidUtf8(const char* in, const char* end)
{
    while (in != end) {
        while (end - in >= 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, in, sizeof bytes);
            if ((bytes & Highs) != 0)
                break;
            in += 8;
        }
        if (in == end)
            break;
        if (static_cast<unsigned char>(*in) < 0x80) {
            ++in;
            continue;
        }
        const std::size_t length = Utf8Length(in, end);
        if (length == 0)
            return false;
        in += length;
    }
    return true;
}

// The quote that ends the string whose bytes begin at from: the first not
// escaped by an odd run of backslashes before it.
const char* ClosingQuote(const char* from, const char* end)
{
    for (const char* at = from; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
        if (!at)
            return nullptr;
        std::size_t backslashes = 0;
        while (at - backslashes > from && at[-1 - static_cast<std::ptrdiff_t>(backslashes)] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return at;
    }
    return nullptr;
}

class Reader {
public:
    Reader(MessageBody& body, Sax& sax)
        : body_(body), sax_(sax), at_(body.Bytes().data()), end_(at_ + body.Size())
    {
        const Verbatim verbatim = body.VerbatimString();
        // Within the body, with room for its quotes, however large the numbers.
        if (verbatim.length > 0 && verbatim.length < body.Size() && verbatim.offset > 0 &&
            verbatim.offset < body.Size() - verbatim.length) {
            verbatim_ = at_ + verbatim.offset;
            verbatimLength_ = verbatim.length;
        }
    }

    bool Read();

private:
    enum class Step { Failed, Done, Opened };

    Step Value();
    bool Key();
    bool String(bool key);
    bool VerbatimString();
    bool InPlace(const char* close, std::size_t length);
    bool Number();
    bool Word(std::string_view word);
    void SkipSpace();
    bool Fail();

    MessageBody& body_;
    Sax& sax_;
    const char* at_;
    const char* end_;
    bool inBody_ = true;  // at_ is in the body's buffer, not in rest_
    std::string rest_;    // what follows the string read in place
    const char* verbatim_ = nullptr;  // where the verbatim string's bytes begin
    std::size_t verbatimLength_ = 0;
    std::vector<bool> open_;  // the containers open, true for an object
};

bool Reader::Read()
{
    // A byte-order mark first, which nlohmann's reader skips.
    if (at_ != end_ && *at_ == '\xEF') {
        if (end_ - at_ < 3 || at_[1] != '\xBB' || at_[2] != '\xBF')
            return Fail();
        at_ += 3;
    }
    for (;;) {
        SkipSpace();
        const Step step = Value();
        if (step == Step::Failed)
            return false;
        if (step == Step::Opened)
            continue;
        // A value read whole: close what it ends, up to the next value.
        for (;;) {
            SkipSpace();
            // nlohmann's reader takes a NUL byte where a token begins for the input's end.
            if (open_.empty())
                return at_ == end_ || *at_ == '\0' || Fail();
            if (at_ == end_)
                return Fail();
            const bool object = open_.back();
            if (*at_ == ',') {
                ++at_;
                if (object && !Key())
                    return false;
                break;
            }
            if (*at_ != (object ? '}' : ']'))
                return Fail();
            ++at_;
            open_.pop_back();
            if (!(object ? sax_.end_object() : sax_.end_array()))
                return false;
        }
    }
}

Reader::Step Reader::Value()
{
    if (at_ == end_) {
        Fail();
        return Step::Failed;
    }
    bool read = false;
    switch (*at_) {
    case '{':
        ++at_;
        if (!sax_.start_object(static_cast<std::size_t>(-1)))
            return Step::Failed;
        SkipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return sax_.end_object() ? Step::Done : Step::Failed;
        }
        if (!Key())
            return Step::Failed;
        open_.push_back(true);
        return Step::Opened;
    case '[':
        ++at_;
        if (!sax_.start_array(static_cast<std::size_t>(-1)))
            return Step::Failed;
        SkipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return sax_.end_array() ? Step::Done : Step::Failed;
        }
        open_.push_back(false);
        return Step::Opened;
    case '"': read = String(false); break;
    case 't': read = Word("true") && sax_.boolean(true); break;
    case 'f': read = Word("false") && sax_.boolean(false); break;
    case 'n': read = Word("null") && sax_.null(); break;
    default:
        read = (*at_ == '-' || (*at_ >= '0' && *at_ <= '9')) ? Number() : Fail();
        break;
    }
    return read ? Step::Done : Step::Failed;
}

bool Reader::Key()
{
    SkipSpace();
    if (at_ == end_ || *at_ != '"')
        return Fail();
    if (!String(true))
        return false;
    SkipSpace();
    if (at_ == end_ || *at_ != ':')
        return Fail();
    ++at_;
    return true;
}

bool Reader::String(bool key)
{
    const char* const begin = at_ + 1;
    if (!key && begin == verbatim_)
        return VerbatimString();
    const char* const close = ClosingQuote(begin, end_);
    if (!close)
        return Fail();
    const auto escaped = static_cast<std::size_t>(close - begin);
    if (!key && inBody_ && escaped >= InPlaceLength) {
        // Unescaped from the buffer's front: what it writes is always
        // behind what it reads, which was read already.
        const std::size_t length = Unescape(begin, close, body_.Data());
        if (length == Invalid)
            return Fail();
        return InPlace(close, length);
    }
    std::string value(escaped, '\0');
    const std::size_t length = Unescape(begin, close, value.data());
    if (length == Invalid)
        return Fail();
    value.resize(length);
    at_ = close + 1;
    return key ? sax_.key(value) : sax_.string(value);
}

bool Reader::VerbatimString()
{
    const char* const begin = verbatim_;
    const char* const close = begin + verbatimLength_;
    verbatim_ = nullptr;
    if (close >= end_ || *close != '"' || !ValidUtf8(begin, close))
        return Fail();
    if (inBody_) {
        std::memmove(body_.Data(), begin, verbatimLength_);
        return InPlace(close, verbatimLength_);
    }
    std::string value(begin, close);
    at_ = close + 1;
    return sax_.string(value);
}

// The string of length bytes now at the buffer's front, whose quote in the
// buffer was close, takes the buffer with it; the rest is read from a copy.
bool Reader::InPlace(const char* close, std::size_t length)
{
    rest_.assign(close + 1, end_);
    if (verbatim_ != nullptr && verbatim_ > close)
        verbatim_ = rest_.data() + (verbatim_ - (close + 1));
    else
        verbatim_ = nullptr;
    at_ = rest_.data();
    end_ = at_ + rest_.size();
    inBody_ = false;
    std::string value = body_.Take();
    value.resize(length);
    return sax_.string(value);
}

// As nlohmann reads numbers: a whole number is unsigned, or an integer
// where it has a minus, while it fits; any other is a double, which must be finite.
bool Reader::Number()
{
    const char* const start = at_;
    const auto digits = [&] {
        const char* const first = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9')
            ++at_;
        return at_ != first;
    };
    const bool negative = *at_ == '-';
    if (negative)
        ++at_;
    if (at_ != end_ && *at_ == '0')
        ++at_;
    else if (!digits())
        return Fail();
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
        ++at_;
        whole = false;
        if (!digits())
            return Fail();
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
        ++at_;
        whole = false;
        if (at_ != end_ && (*at_ == '+' || *at_ == '-'))
            ++at_;
        if (!digits())
            return Fail();
    }
    std::string token(start, at_);
    if (whole) {
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (std::size_t k = negative ? 1 : 0; k < token.size() && fits; ++k) {
            const auto digit = static_cast<std::uint64_t>(token[k] - '0');
            fits = magnitude <= (UINT64_MAX - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
        if (fits && !negative)
            return sax_.number_unsigned(magnitude);
        if (fits && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1)
            return sax_.number_integer(magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1
                                           ? INT64_MIN
                                           : -static_cast<std::int64_t>(magnitude));
    }
    // strtod reads the locale's decimal point.
    const char point = *std::localeconv()->decimal_point;
    for (char& c : token) {
        if (c == '.')
            c = point;
    }
    const double value = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(value))
        return Fail();
    return sax_.number_float(value, token);
}

bool Reader::Word(std::string_view word)
{
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
        return Fail();
    at_ += word.size();
    return true;
}

void Reader::SkipSpace()
{
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r'))
        ++at_;
}

bool Reader::Fail()
{
    sax_.parse_error(0, std::string(), Json::parse_error::create(101, 0, "not JSON", nullptr));
    return false;
}

}  // namespace

bool ReadJson(MessageBody& body, Sax& handler)
{
    return Reader(body, handler).Read();
}

}  // namespace lsp
