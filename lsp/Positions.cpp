#include "Positions.h"

#include "Splice.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lsp {
namespace {

// Whether a line begins at offset p, 0 < p <= text.size().
bool StartsLine(std::string_view text, std::size_t p)
{
    const char before = text[p - 1];
    return before == '\n' || (before == '\r' && (p == text.size() || text[p] != '\n'));
}

// Bytes in the UTF-8 sequence that begins with lead, at least 1; a stray
// continuation byte or a bad lead counts as one character of its own.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xf0 && lead < 0xf8)
        return 4;
    if (lead >= 0xe0)
        return lead < 0xf0 ? 3 : 1;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

// The top bit of each byte of word that equals the one in each byte of
// pattern, exactly: no carry crosses from one byte into the next.
constexpr std::uint64_t Matches(std::uint64_t word, std::uint64_t pattern)
{
    constexpr std::uint64_t Low7 = 0x7f7f7f7f7f7f7f7full;
    const std::uint64_t x = word ^ pattern;
    return ~(((x & Low7) + Low7) | x) & ~Low7;
}

constexpr std::uint64_t Newlines = 0x0a0a0a0a0a0a0a0aull;
constexpr std::uint64_t Returns = 0x0d0d0d0d0d0d0d0dull;

// The top bit of each byte of word after which a line begins: a line feed,
// or a carriage return whose next byte is none; next holds the eight bytes
// that follow word's first, so that byte for byte it holds what follows.
constexpr std::uint64_t LineEnds(std::uint64_t word, std::uint64_t next)
{
    return Matches(word, Newlines) | (Matches(word, Returns) & ~Matches(next, Newlines));
}

// Calls found(p) for each offset p, 0 < p <= text.size(), where a line
// begins, in order. Scripts are read eight bytes at a time: most words hold
// no line end at all.
template <class Found>
void ForEachLineStart(std::string_view text, Found found)
{
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    const char* const data = text.data();
    std::size_t p = 0;
    for (; text.size() - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + p, sizeof word);
        for (std::uint64_t ends = Matches(word, Newlines) | Matches(word, Returns); ends != 0; ends &= ends - 1) {
            const std::size_t after = p + static_cast<std::size_t>(std::countr_zero(ends)) / 8 + 1;
            if (StartsLine(text, after))
                found(after);
        }
    }
    for (++p; p <= text.size(); ++p) {
        if (StartsLine(text, p))
            found(p);
    }
}

}  // namespace

// Eight bytes at a time with no branch, for the open documents' bound and
// the index's room: a word's line ends, each the top bit of its byte, moved
// to the bottom bit, sum into its top byte.
std::size_t CountLineEnds(std::string_view text)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    const char* const data = text.data();
    std::size_t count = 0;
    std::size_t p = 0;
    for (; text.size() - p > 8; p += 8) {
        std::uint64_t word;
        std::uint64_t next;
        std::memcpy(&word, data + p, sizeof word);
        std::memcpy(&next, data + p + 1, sizeof next);
        count += static_cast<std::size_t>(((LineEnds(word, next) >> 7) * Ones) >> 56);
    }
    for (++p; p <= text.size(); ++p)
        count += StartsLine(text, p) ? 1 : 0;
    return count;
}

LineIndex::LineIndex(std::string_view text) : LineIndex(text, CountLineEnds(text)) {}

LineIndex::LineIndex(std::string_view text, std::size_t lineEnds)
{
    starts_.reserve(1 + lineEnds);
    starts_.push_back(0);
    ForEachLineStart(text, [this](std::size_t p) { starts_.push_back(p); });
}

// Only the starts within the replaced bytes, and right after them, can change;
// those after move by the change in length.
void LineIndex::Replace(std::string_view text, std::size_t from, std::size_t removed, std::size_t inserted)
{
    const auto first = std::lower_bound(starts_.begin() + 1, starts_.end(), from);
    const auto last = std::upper_bound(first, starts_.end(), from + removed);
    std::vector<std::size_t> changed;
    for (std::size_t p = std::max<std::size_t>(from, 1); p <= from + inserted && p <= text.size(); ++p) {
        if (StartsLine(text, p))
            changed.push_back(p);
    }
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(removed);
    for (auto after = last; after != starts_.end(); ++after)
        *after = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*after) + shift);
    Splice(starts_, static_cast<std::size_t>(first - starts_.begin()), static_cast<std::size_t>(last - starts_.begin()),
           changed);
}

std::size_t LineIndex::LineOf(std::size_t offset) const
{
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
}

std::size_t ContentEnd(std::string_view text, const LineIndex& lines, std::size_t line)
{
    std::size_t end = line + 1 < lines.Count() ? lines.Start(line + 1) : text.size();
    if (end > lines.Start(line) && text[end - 1] == '\n')
        --end;
    if (end > lines.Start(line) && text[end - 1] == '\r')
        --end;
    return end;
}

std::size_t OffsetOf(std::string_view text, const LineIndex& lines, Position position, PositionEncoding encoding)
{
    if (position.line >= lines.Count())
        return text.size();
    const std::size_t line = static_cast<std::size_t>(position.line);
    const std::size_t start = lines.Start(line);
    const std::size_t end = ContentEnd(text, lines, line);
    if (encoding == PositionEncoding::Utf8)
        return start + static_cast<std::size_t>(std::min<std::uint64_t>(position.character, end - start));
    // A position inside a surrogate pair stands for the character's start.
    std::size_t p = start;
    std::uint64_t units = 0;
    while (p < end) {
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[p])), end - p);
        const std::uint64_t width = length == 4 ? 2 : 1;
        if (units + width > position.character)
            break;
        units += width;
        p += length;
    }
    return p;
}

Position PositionOf(std::string_view text, const LineIndex& lines, std::size_t offset, PositionEncoding encoding)
{
    return PositionCounter(text, lines, encoding).At(offset);
}

Position PositionCounter::At(std::size_t offset)
{
    offset = std::min(offset, text_.size());
    const std::size_t line = lines_.LineOf(offset);
    if (encoding_ == PositionEncoding::Utf8)
        return {line, offset - lines_.Start(line)};
    if (line != line_ || offset < counted_) {
        line_ = line;
        counted_ = lines_.Start(line);
        units_ = 0;
    }
    while (counted_ < offset) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text_[counted_]));
        if (length > offset - counted_)
            break;
        units_ += length == 4 ? 2 : 1;
        counted_ += length;
    }
    // A sequence cut short by offset counts as one unit, and is counted whole
    // once a later offset takes it in.
    return {line, units_ + (counted_ < offset ? 1 : 0)};
}

}  // namespace lsp
