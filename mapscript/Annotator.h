#pragma once

// The line scan behind --annotate: copies a map script and appends to each
// line a comment naming the order identifiers its code holds as integer
// literals. It is fed the script in chunks of any size and keeps only the
// state of the line being read, so memory stays flat whatever the input.

#include "ScriptLiterals.h"
#include "Syntax.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mapscript {

// Receives the annotated script in order: the input's own bytes, and the
// comments appended to lines, each just before its line's end.
class AnnotatedText {
public:
    virtual ~AnnotatedText() = default;
    virtual void Copy(std::string_view bytes) = 0;
    virtual void Comment(std::string_view comment) = 0;
};

class Annotator {
public:
    // A line whose comment would be longer than this gets none: it bounds
    // what one line may hold in memory, however long it is.
    static constexpr std::size_t MaxCommentLength = 1 << 20;

    Annotator(Syntax syntax, AnnotatedText& out);
    // Also reports the literals and line starts to literals, counting bytes
    // from offset, where a line begins in state.
    Annotator(Syntax syntax, AnnotatedText& out, LiteralSink* literals, std::uint64_t offset = 0,
              const LineState& state = {});

    void Feed(std::string_view chunk);
    // The end of the script: the last line may have no line end.
    void Finish();

    // Lines left without their comment for passing MaxCommentLength.
    std::uint64_t LinesTooFull() const { return linesTooFull_; }
    std::uint64_t FirstLineTooFull() const { return firstLineTooFull_; }
    // What to tell of them, after the script's name and ": "; empty when none.
    std::string TooFullReport() const;

private:
    enum class State : std::uint8_t {
        Code,
        Name,          // a run of name bytes: an identifier or a keyword
        Number,        // a numeral, read to its end
        Dot,           // '.' in code: a numeral or Lua's ".." may follow
        Slash,         // JASS: '/' in code
        LineComment,
        BlockComment,  // JASS (vJass): /* ... */
        BlockStar,     // '*' inside a block comment
        String,        // a quoted string (or JASS's rawcode 'A000', which ends with its line)
        Escape,        // a backslash inside a string
        Dash,          // Lua: '-' in code
        DashDash,      // Lua: "--", a comment that may be a long one
        CommentLevel,  // Lua: "--[" and '=' signs so far
        BracketLevel,  // Lua: '[' and '=' signs so far, in code
        Long,          // Lua: a long string or long comment
        LongClose,     // Lua: ']' and '=' signs inside a long bracket
    };

    const unsigned char* Scan(const unsigned char* p, const unsigned char* end);
    void StartNumber(unsigned char first, bool nameBefore, std::size_t at);
    bool NumberTakes(unsigned char c);
    bool IsExponent(unsigned char c) const;
    void EndNumber(std::size_t at);
    void NameEntry(int entry);
    void EndLine(std::size_t contentEnd, bool mayComment);
    void NextLine(std::size_t lineEnd);
    bool EndsAtLineEnd(bool escaped) const;
    void LineStart(std::size_t at);
    void OpenCall(const unsigned char* paren);
    void EndString(std::size_t end, bool closed);
    void KeepTail(std::size_t end);

    Syntax syntax_;
    AnnotatedText& out_;
    State state_ = State::Code;

    // The numeral being read.
    std::uint64_t value_ = 0;
    int digits_ = 0;  // 0, 1, or 2 for more
    bool hex_ = false;
    bool bad_ = false;       // no plain integer literal
    bool exponent_ = false;  // a sign may follow, within the numeral
    bool octal_ = false;     // JASS: a leading 0 makes an octal literal

    // Strings and long brackets.
    unsigned char quote_ = 0;
    bool skipSpace_ = false;   // Lua's \z
    std::uint64_t level_ = 0;
    std::uint64_t closeLevel_ = 0;

    // The line being read: the entries named so far, and the line's last
    // bytes from earlier chunks, to see whether it already ends with its comment.
    std::vector<std::int16_t> names_;
    std::size_t commentLength_ = 0;
    bool tooFull_ = false;
    std::string tail_;
    std::string comment_;
    std::uint64_t line_ = 1;
    std::uint64_t linesTooFull_ = 0;
    std::uint64_t firstLineTooFull_ = 0;

    // The chunk being fed, and where in it the copy and the line stand.
    std::string_view chunk_;
    std::size_t copied_ = 0;
    std::size_t lineStart_ = 0;
    unsigned char lastByte_ = '\n';  // the byte before the chunk
    unsigned char pairByte_ = 0;     // the byte that would finish the line end the last chunk ended with

    // For the literals' sink: where the chunk stands in the script, where
    // the numeral or string being read began, and the calls open on the line.
    struct Call {
        std::uint64_t name;
        std::uint32_t length;
    };
    static constexpr int MaxCalls = 8;
    LiteralSink* literals_ = nullptr;
    std::uint64_t offset_ = 0;
    std::uint64_t literalBegin_ = 0;
    Call calls_[MaxCalls] = {};
    int callDepth_ = 0;
    bool lineStartWaits_ = false;  // the last chunk ended within a line end
};

}  // namespace mapscript
