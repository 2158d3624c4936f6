#pragma once

// Where lines begin in a document, and the protocol's positions (line and
// character) as byte offsets and back. A line ends at "\n", "\r\n" or a bare
// "\r"; characters count UTF-16 code units, or bytes where the client speaks
// UTF-8. A position past its line's end stands for the line's end, and a line
// past the last for the document's end, as the protocol has it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lsp {

enum class PositionEncoding { Utf16, Utf8 };

struct Position {
    std::uint64_t line = 0;
    std::uint64_t character = 0;
    bool operator==(const Position&) const = default;
};

// How many lines end in text: at "\n", "\r\n" or a bare "\r", each once.
std::size_t CountLineEnds(std::string_view text);

class LineIndex {
public:
    explicit LineIndex(std::string_view text = {});
    // lineEnds: CountLineEnds(text), where the caller has counted them already.
    LineIndex(std::string_view text, std::size_t lineEnds);

    // Bytes [from, from + removed) of the old text became inserted bytes;
    // text is the new whole text.
    void Replace(std::string_view text, std::size_t from, std::size_t removed, std::size_t inserted);

    std::size_t Count() const { return starts_.size(); }
    std::size_t Start(std::size_t line) const { return starts_[line]; }
    // The line that holds offset.
    std::size_t LineOf(std::size_t offset) const;
    const std::vector<std::size_t>& Starts() const { return starts_; }

private:
    std::vector<std::size_t> starts_;
};

// Where line's own bytes end, before its line end.
std::size_t ContentEnd(std::string_view text, const LineIndex& lines, std::size_t line);

std::size_t OffsetOf(std::string_view text, const LineIndex& lines, Position position, PositionEncoding encoding);
Position PositionOf(std::string_view text, const LineIndex& lines, std::size_t offset, PositionEncoding encoding);

// The positions of offsets asked for in ascending order, each counted on from
// the one before on its line: a line of many literals is read once, where a
// count from the line's start for each would take time in the square of them.
class PositionCounter {
public:
    PositionCounter(std::string_view text, const LineIndex& lines, PositionEncoding encoding)
        : text_(text), lines_(lines), encoding_(encoding)
    {
    }

    Position At(std::size_t offset);

private:
    std::string_view text_;
    const LineIndex& lines_;
    PositionEncoding encoding_;
    std::size_t line_ = static_cast<std::size_t>(-1);
    std::size_t counted_ = 0;  // the offset up to which units_ counts whole sequences
    std::uint64_t units_ = 0;
};

}  // namespace lsp
