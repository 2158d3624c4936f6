#include "Annotator.h"

#include "OrderComment.h"
#include "OrderIndex.h"

#include <array>
#include <cstring>

namespace mapscript {
namespace {

// What a byte can begin in code.
// Plain and NameByte come first: the scan skips every byte up to NameByte at once.
enum Kind : std::uint8_t { Plain, NameByte, Newline, Digit, Quote, Slash, Dash, Dot, Bracket, Dollar, Open, Close };

using KindTable = std::array<Kind, 256>;

// Parentheses count only where the literals' sink wants the calls.
constexpr KindTable KindsFor(Syntax syntax, bool calls)
{
    KindTable kinds{};
    for (int c = 0; c < 256; ++c) {
        Kind kind = Plain;
        if (c == '\n' || c == '\r')
            kind = Newline;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80)
            kind = NameByte;  // bytes above ASCII count as name bytes: a numeral beside them is no literal
        else if (c >= '0' && c <= '9')
            kind = Digit;
        else if (c == '"' || c == '\'')
            kind = Quote;
        else if (c == '.')
            kind = Dot;
        else if (syntax == Syntax::Jass && c == '/')
            kind = Slash;
        else if (syntax == Syntax::Jass && c == '$')
            kind = Dollar;
        else if (syntax == Syntax::Lua && c == '-')
            kind = Dash;
        else if (syntax == Syntax::Lua && c == '[')
            kind = Bracket;
        else if (calls && c == '(')
            kind = Open;
        else if (calls && c == ')')
            kind = Close;
        kinds[static_cast<std::size_t>(c)] = kind;
    }
    return kinds;
}

constexpr KindTable JassKinds = KindsFor(Syntax::Jass, false);
constexpr KindTable LuaKinds = KindsFor(Syntax::Lua, false);
constexpr KindTable JassCallKinds = KindsFor(Syntax::Jass, true);
constexpr KindTable LuaCallKinds = KindsFor(Syntax::Lua, true);

constexpr std::array<bool, 256> NameBytes = [] {
    std::array<bool, 256> names{};
    for (std::size_t c = 0; c < 256; ++c)
        names[c] = JassKinds[c] == NameByte || JassKinds[c] == Digit;
    return names;
}();

constexpr bool IsNameByte(unsigned char c)
{
    return NameBytes[c];
}

// "\n", "\r" and "\r\n" end a line in both languages, as the game reads
// scripts; Lua also takes "\n\r" as one.
constexpr bool IsLineEnd(unsigned char c)
{
    return c == '\n' || c == '\r';
}

// Bytes that continue a numeral, as Lua's and JASS's scanners read one: any
// name byte or '.'; a sign only right after an exponent letter.
constexpr bool IsNumeralByte(unsigned char c)
{
    return IsNameByte(c) || c == '.';
}

constexpr std::uint64_t Huge = std::uint64_t{1} << 40;  // past every identifier; keeps the sums in range

}  // namespace

Annotator::Annotator(Syntax syntax, AnnotatedText& out) : syntax_(syntax), out_(out) {}

Annotator::Annotator(Syntax syntax, AnnotatedText& out, LiteralSink* literals, std::uint64_t offset,
                     const LineState& state)
    : syntax_(syntax),
      out_(out),
      state_(static_cast<State>(state.state)),
      quote_(state.quote),
      skipSpace_(state.skipSpace),
      level_(state.level),
      literals_(literals),
      offset_(offset),
      literalBegin_(offset - state.begin)
{
}

void Annotator::Feed(std::string_view chunk)
{
    if (chunk.empty())
        return;
    chunk_ = chunk;
    copied_ = 0;
    lineStart_ = 0;

    const auto* begin = reinterpret_cast<const unsigned char*>(chunk.data());
    const auto* end = begin + chunk.size();
    const unsigned char* p = begin;
    // The second byte of a line end that the last chunk ended in the middle of.
    if (pairByte_ != 0 && *p == pairByte_) {
        ++p;
        lineStart_ = 1;
    }
    pairByte_ = 0;
    if (lineStartWaits_) {
        lineStartWaits_ = false;
        LineStart(static_cast<std::size_t>(p - begin));
    }
    while (p < end)
        p = Scan(p, end);

    out_.Copy(chunk.substr(copied_));
    KeepTail(chunk.size());
    lastByte_ = static_cast<unsigned char>(chunk.back());
    chunk_ = {};
    offset_ += chunk.size();
}

void Annotator::Finish()
{
    chunk_ = {};
    copied_ = 0;
    lineStart_ = 0;
    pairByte_ = 0;
    if (lineStartWaits_) {
        lineStartWaits_ = false;
        LineStart(0);
    }
    bool mayComment = true;
    switch (state_) {
    case State::Number:
        EndNumber(0);
        break;
    case State::String:
    case State::Escape:
        EndString(0, false);
        mayComment = false;
        break;
    case State::BlockComment:
    case State::BlockStar:
    case State::Long:
    case State::LongClose:
        mayComment = false;
        break;
    default:
        break;
    }
    state_ = State::Code;
    EndLine(0, mayComment);
}

// Reads from p in the current state; returns where it stopped, having changed
// state at most once or read to the end.
const unsigned char* Annotator::Scan(const unsigned char* p, const unsigned char* end)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(chunk_.data());
    const auto at = [begin](const unsigned char* q) { return static_cast<std::size_t>(q - begin); };
    // Past the line end at q: one byte, or two for "\r\n" (and Lua's "\n\r").
    const auto pastLineEnd = [&](const unsigned char* q) {
        const unsigned char pair = *q == '\r' ? '\n' : syntax_ == Syntax::Lua ? '\r' : 0;
        ++q;
        if (q == end) {
            pairByte_ = pair;
            lineStartWaits_ = pair != 0;
        } else if (pair != 0 && *q == pair) {
            ++q;
            lineStart_ = at(q);
        }
        if (literals_ && !lineStartWaits_)
            LineStart(at(q));
        return q;
    };
    const auto lineEnd = [&](const unsigned char* q, bool mayComment) {
        EndLine(at(q), mayComment);
        return pastLineEnd(q);
    };
    // Inside a block comment or a long bracket: its lines end without a
    // comment, up to the byte that may close it.
    const auto toCloser = [&](const unsigned char* q, unsigned char closer) {
        while (q < end && *q != closer) {
            if (IsLineEnd(*q))
                q = lineEnd(q, false);
            else
                ++q;
        }
        return q;
    };

    switch (state_) {
    case State::Code: {
        const KindTable& kinds = syntax_ == Syntax::Jass ? (literals_ ? JassCallKinds : JassKinds)
                                                         : (literals_ ? LuaCallKinds : LuaKinds);
        for (;;) {
            // Most of a script is names, spaces and punctuation that mean nothing here.
            while (p < end && kinds[*p] <= NameByte)
                ++p;
            if (p == end)
                return p;
            const unsigned char c = *p;
            switch (kinds[c]) {
            case Plain:
            case NameByte:
                break;
            case Newline:
                if (names_.empty() && !tooFull_)
                    NextLine(at(p));  // nothing to name, the common case
                else
                    EndLine(at(p), true);
                p = pastLineEnd(p);
                continue;
            case Digit:
                if (IsNameByte(p > begin ? p[-1] : lastByte_)) {
                    // Digits within a name, such as gg_rct_Region_012.
                    while (++p < end && IsNameByte(*p)) {
                    }
                    if (p == end) {
                        state_ = State::Name;
                        return p;
                    }
                    continue;
                }
                StartNumber(c, false, at(p));
                return p + 1;
            case Quote:
                literalBegin_ = offset_ + at(p);
                quote_ = c;
                skipSpace_ = false;
                state_ = State::String;
                return p + 1;
            case Slash:
                state_ = State::Slash;
                return p + 1;
            case Dash:
                state_ = State::Dash;
                return p + 1;
            case Dot:
                state_ = State::Dot;
                return p + 1;
            case Bracket:
                level_ = 0;
                state_ = State::BracketLevel;
                return p + 1;
            case Dollar: {
                const unsigned char before = p > begin ? p[-1] : lastByte_;
                StartNumber(c, IsNameByte(before) || before == '.', at(p));
                return p + 1;
            }
            case Open:
                OpenCall(p);
                break;
            case Close:
                if (callDepth_ > 0)
                    --callDepth_;
                break;
            }
            ++p;
        }
    }

    case State::Name:
        while (p < end && IsNameByte(*p))
            ++p;
        if (p < end)
            state_ = State::Code;
        return p;

    case State::Number:
        // Plain decimal digits first, the common case, then the general rules.
        while (p < end && !hex_ && !bad_ && *p >= '0' && *p <= '9' && value_ < Huge) {
            if (digits_ == 1 && value_ == 0)
                octal_ = true;
            value_ = value_ * 10 + static_cast<unsigned>(*p - '0');
            digits_ = 2;
            ++p;
        }
        while (p < end && NumberTakes(*p))
            ++p;
        if (p < end) {
            EndNumber(at(p));
            state_ = State::Code;
        }
        return p;

    case State::Dot:
        if (*p >= '0' && *p <= '9') {
            StartNumber(*p, true, at(p));  // a fraction: no integer
            return p + 1;
        }
        state_ = State::Code;
        return *p == '.' ? p + 1 : p;  // Lua's ".." leaves the next numeral whole

    case State::Slash:
        if (*p == '/') {
            state_ = State::LineComment;
            return p + 1;
        }
        if (*p == '*') {
            state_ = State::BlockComment;
            return p + 1;
        }
        state_ = State::Code;
        return p;

    case State::LineComment: {
        const auto* newline = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const std::size_t before = static_cast<std::size_t>((newline ? newline : end) - p);
        const auto* cr = static_cast<const unsigned char*>(std::memchr(p, '\r', before));
        const unsigned char* found = cr ? cr : newline;
        if (!found)
            return end;
        state_ = State::Code;
        return lineEnd(found, true);
    }

    case State::BlockComment:
        p = toCloser(p, '*');
        if (p == end)
            return p;
        state_ = State::BlockStar;
        return p + 1;

    case State::BlockStar:
        if (*p == '/') {
            state_ = State::Code;
            return p + 1;
        }
        if (*p == '*')
            return p + 1;
        state_ = State::BlockComment;
        return p;

    case State::String:
        while (p < end) {
            const unsigned char c = *p;
            if (skipSpace_) {  // Lua's \z
                if (IsLineEnd(c)) {
                    p = lineEnd(p, false);
                    continue;
                }
                if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
                    ++p;
                    continue;
                }
                skipSpace_ = false;
            }
            if (c == quote_) {
                EndString(at(p) + 1, true);
                state_ = State::Code;
                return p + 1;
            }
            if (c == '\\') {
                state_ = State::Escape;
                return p + 1;
            }
            if (IsLineEnd(c)) {
                // The state after the line end is the one its line start reports.
                const bool ends = EndsAtLineEnd(false);
                if (ends) {
                    EndString(at(p), false);
                    state_ = State::Code;
                }
                p = lineEnd(p, false);
                if (ends)
                    return p;
                continue;
            }
            ++p;
        }
        return p;

    case State::Escape:
        state_ = State::String;
        skipSpace_ = syntax_ == Syntax::Lua && *p == 'z';
        if (IsLineEnd(*p)) {
            if (EndsAtLineEnd(true)) {
                EndString(at(p), false);
                state_ = State::Code;
            }
            return lineEnd(p, false);
        }
        return p + 1;

    case State::Dash:
        if (*p == '-') {
            state_ = State::DashDash;
            return p + 1;
        }
        state_ = State::Code;
        return p;

    case State::DashDash:
        if (*p == '[') {
            level_ = 0;
            state_ = State::CommentLevel;
            return p + 1;
        }
        state_ = State::LineComment;
        return p;

    case State::CommentLevel:
    case State::BracketLevel:
        if (*p == '=') {
            ++level_;
            return p + 1;
        }
        if (*p == '[') {
            state_ = State::Long;
            return p + 1;
        }
        state_ = state_ == State::CommentLevel ? State::LineComment : State::Code;
        return p;

    case State::Long:
        p = toCloser(p, ']');
        if (p == end)
            return p;
        closeLevel_ = 0;
        state_ = State::LongClose;
        return p + 1;

    case State::LongClose:
        if (*p == '=') {
            ++closeLevel_;
            return p + 1;
        }
        if (*p == ']') {
            if (closeLevel_ == level_) {
                state_ = State::Code;
            } else {
                closeLevel_ = 0;
            }
            return p + 1;
        }
        state_ = State::Long;
        return p;
    }
    return p;
}

void Annotator::StartNumber(unsigned char first, bool nameBefore, std::size_t at)
{
    state_ = State::Number;
    literalBegin_ = offset_ + at;
    value_ = 0;
    exponent_ = false;
    bad_ = nameBefore;
    octal_ = false;
    if (first == '$') {
        hex_ = true;
        digits_ = 0;
    } else {
        hex_ = false;
        digits_ = 1;
        value_ = static_cast<std::uint64_t>(first - '0');
    }
}

// Whether c continues the numeral being read, taking it in if so.
bool Annotator::NumberTakes(unsigned char c)
{
    if (exponent_ && (c == '+' || c == '-')) {
        exponent_ = false;
        return true;
    }
    exponent_ = false;
    if (!IsNumeralByte(c))
        return false;
    if (bad_) {
        exponent_ = IsExponent(c);
        return true;
    }

    unsigned digit = 16;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (hex_ && c >= 'a' && c <= 'f')
        digit = c - 'a' + 10u;
    else if (hex_ && c >= 'A' && c <= 'F')
        digit = c - 'A' + 10u;

    if (digit < 16) {
        if (!hex_ && digits_ == 1 && value_ == 0)
            octal_ = true;
        value_ = value_ * (hex_ ? 16 : 10) + digit;
        if (value_ > Huge)
            value_ = Huge;
        if (digits_ < 2)
            ++digits_;
        return true;
    }
    if (!hex_ && digits_ == 1 && value_ == 0 && (c == 'x' || c == 'X')) {
        hex_ = true;
        digits_ = 0;
        return true;
    }
    bad_ = true;
    exponent_ = IsExponent(c);
    return true;
}

bool Annotator::IsExponent(unsigned char c) const
{
    return hex_ ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
}

void Annotator::EndNumber(std::size_t at)
{
    if (bad_ || digits_ == 0)
        return;
    // A JASS literal with a leading zero is octal, which is no decimal.
    if (octal_ && syntax_ == Syntax::Jass)
        return;
    const int entry = EntryOfId(static_cast<std::int64_t>(value_));
    if (entry == NotFound)
        return;
    NameEntry(entry);
    if (literals_) {
        Literal literal;
        literal.entry = static_cast<std::int16_t>(entry);
        literal.begin = literalBegin_;
        literal.end = offset_ + at;
        literals_->Found(literal);
    }
}

void Annotator::NameEntry(int entry)
{
    if (tooFull_)
        return;
    const std::size_t added = (names_.empty() ? 4 : 2) + NameOf(entry).size();
    if (commentLength_ + added > MaxCommentLength) {
        tooFull_ = true;
        names_.clear();
        names_.shrink_to_fit();
        return;
    }
    commentLength_ += added;
    names_.push_back(static_cast<std::int16_t>(entry));
}

// A line ends at the first byte of its line end (or at the end of the
// script), which is where its comment goes.
void Annotator::EndLine(std::size_t contentEnd, bool mayComment)
{
    if (mayComment && tooFull_) {
        if (linesTooFull_++ == 0)
            firstLineTooFull_ = line_;
    }
    if (mayComment && !names_.empty()) {
        MakeComment(comment_, syntax_, names_);
        if (!EndsWithComment(tail_, chunk_.substr(lineStart_, contentEnd - lineStart_), comment_)) {
            out_.Copy(chunk_.substr(copied_, contentEnd - copied_));
            out_.Comment(comment_);
            copied_ = contentEnd;
        }
    }

    names_.clear();
    commentLength_ = 0;
    tooFull_ = false;
    NextLine(contentEnd);
}

void Annotator::NextLine(std::size_t lineEnd)
{
    tail_.clear();
    lineStart_ = lineEnd + 1;
    ++line_;
    callDepth_ = 0;
}

// Only what a line's start can hold: a string or a long bracket or block
// comment that goes on, and Lua's \z.
void Annotator::LineStart(std::size_t at)
{
    if (!literals_)
        return;
    LineState state;
    state.state = static_cast<std::uint8_t>(state_);
    if (state_ == State::String) {
        state.quote = quote_;
        state.skipSpace = skipSpace_;
        state.begin = offset_ + at - literalBegin_;
    }
    if (state_ == State::Long)
        state.level = level_;
    literals_->LineStart(offset_ + at, state);
}

// A call's name is the one right before its parenthesis, on the same line;
// calls nested deeper than MaxCalls are counted, not named.
void Annotator::OpenCall(const unsigned char* paren)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(chunk_.data());
    const unsigned char* nameEnd = paren;
    while (nameEnd > begin && (nameEnd[-1] == ' ' || nameEnd[-1] == '\t'))
        --nameEnd;
    const unsigned char* name = nameEnd;
    while (name > begin && IsNameByte(name[-1]))
        --name;
    if (callDepth_ < MaxCalls)
        calls_[callDepth_] = {offset_ + static_cast<std::size_t>(name - begin), static_cast<std::uint32_t>(nameEnd - name)};
    ++callDepth_;
}

// A string in code ends at end, with its quote or without; a JASS rawcode
// is no string.
void Annotator::EndString(std::size_t end, bool closed)
{
    if (!literals_ || (syntax_ == Syntax::Jass && quote_ == '\''))
        return;
    Literal literal;
    literal.kind = Literal::Kind::String;
    literal.closed = closed;
    literal.begin = literalBegin_;
    literal.end = offset_ + end;
    if (callDepth_ > 0 && callDepth_ <= MaxCalls) {
        literal.callee = calls_[callDepth_ - 1].name;
        literal.calleeLength = calls_[callDepth_ - 1].length;
    }
    literals_->Found(literal);
}

// Whether a string ends with its line: Lua's, unless the line end is
// escaped, and JASS's rawcode ('A000'); a JASS string goes on.
bool Annotator::EndsAtLineEnd(bool escaped) const
{
    return syntax_ == Syntax::Lua ? !escaped : quote_ == '\'';
}

// Keeps the current line's last bytes of this chunk, enough to hold any comment.
void Annotator::KeepTail(std::size_t end)
{
    if (lineStart_ >= end)
        return;
    tail_.append(chunk_.substr(lineStart_, end - lineStart_));
    if (tail_.size() > 2 * MaxCommentLength)
        tail_.erase(0, tail_.size() - MaxCommentLength);
}

std::string Annotator::TooFullReport() const
{
    if (linesTooFull_ == 0)
        return "";
    return std::to_string(linesTooFull_) + " line(s) hold too many orders to name, the first is line " +
           std::to_string(firstLineTooFull_) + "; they are copied without a comment";
}

}  // namespace mapscript
