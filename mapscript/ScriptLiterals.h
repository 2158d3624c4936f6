#pragma once

// What the scan reports of a script beside --annotate's comments, for the
// language server: each literal it finds in code, and its state at each
// line's start, from which a scan can begin again after an edit.

#include <cstdint>

namespace mapscript {

struct Literal {
    enum class Kind : std::uint8_t { Integer, String };
    Kind kind = Kind::Integer;
    bool closed = true;         // String: ends with its quote (a Lua string may stop at its line's end)
    std::int16_t entry = -1;    // Integer: the entry it names
    std::uint64_t begin = 0;    // bytes [begin, end) of the script, quotes included
    std::uint64_t end = 0;
    std::uint64_t callee = 0;   // String: the name called with it as an argument, on its line
    std::uint32_t calleeLength = 0;  // 0 for none
};

// The scan's state where a line begins.
struct LineState {
    std::uint8_t state = 0;  // code
    std::uint8_t quote = 0;
    bool skipSpace = false;
    std::uint64_t level = 0;
    std::uint64_t begin = 0;  // how far before the line's start the string open there began; 0 for none
    bool operator==(const LineState&) const = default;
};

class LiteralSink {
public:
    virtual ~LiteralSink() = default;
    virtual void Found(const Literal& literal) = 0;
    // A line begins at offset, the scan in state. Lua's "\n\r" is one line end.
    virtual void LineStart(std::uint64_t offset, const LineState& state) = 0;
};

}  // namespace mapscript
