#include "LiteralIndex.h"

#include "Annotator.h"
#include "Documents.h"
#include "OrderIndex.h"
#include "Splice.h"
#include "TextFunctions.h"

#include <algorithm>

namespace lsp {
namespace {

class NoText : public mapscript::AnnotatedText {
public:
    void Copy(std::string_view) override {}
    void Comment(std::string_view) override {}
};

OrderVerdict VerdictOf(std::string_view text, const mapscript::Literal& literal)
{
    if (literal.kind != mapscript::Literal::Kind::String || !TakesOrderString(CalleeOf(text, literal)))
        return OrderVerdict::NotChecked;
    const std::string_view content = ContentOf(text, literal);
    if (mapscript::EntryOfString(content) != mapscript::NotFound)
        return OrderVerdict::Valid;
    if (mapscript::EntryOfString(fw::LowerCase(content)) != mapscript::NotFound)
        return OrderVerdict::CaseOnly;
    return OrderVerdict::Unknown;
}

// The last literal a scan finds.
class LastLiteral : public mapscript::LiteralSink {
public:
    void Found(const mapscript::Literal& literal) override { last = literal; }
    void LineStart(std::uint64_t, const mapscript::LineState&) override {}
    std::optional<mapscript::Literal> last;
};

// Where the scan sees no line start: Lua's "\n\r" is one line end, two lines here.
constexpr mapscript::LineState NoLineStart{0xff};

// Collects what a scan from one line's start finds, and the state at each
// later line's start; once past the edit, it tells where the old states
// agree again.
class Rescan : public mapscript::LiteralSink {
public:
    Rescan(std::string_view text, const LineIndex& lines, std::size_t firstLine, const Edit& edit,
           const std::vector<mapscript::LineState>* old, std::ptrdiff_t lineShift)
        : text_(text), lines_(lines), next_(firstLine + 1), edit_(edit), old_(old), lineShift_(lineShift)
    {
    }

    void Found(const mapscript::Literal& literal) override
    {
        if (!converged)
            found.push_back({literal, VerdictOf(text_, literal)});
    }

    void LineStart(std::uint64_t offset, const mapscript::LineState& state) override
    {
        if (converged)
            return;
        for (; next_ < lines_.Count() && lines_.Start(next_) < offset; ++next_)
            states.push_back(NoLineStart);
        if (next_ >= lines_.Count() || lines_.Start(next_) != offset)
            return;
        // Not at the text's end: a string open there ends there, reported by the scan's end.
        if (old_ && offset > edit_.from + edit_.inserted && offset < text_.size()) {
            const auto oldLine = static_cast<std::ptrdiff_t>(next_) - lineShift_;
            if (oldLine >= 0 && static_cast<std::size_t>(oldLine) < old_->size() &&
                (*old_)[static_cast<std::size_t>(oldLine)] == state && KeptStringMoves(offset, state)) {
                converged = true;
                convergedLine = next_;
                convergedAt = offset;
                return;
            }
        }
        states.push_back(state);
        ++next_;
    }

    std::vector<IndexedLiteral> found;
    std::vector<mapscript::LineState> states;  // for the lines after the first
    bool converged = false;
    std::size_t convergedLine = 0;
    std::uint64_t convergedAt = 0;

private:
    std::string_view text_;
    const LineIndex& lines_;
    // A string open where the scan would stop is kept, moved as what comes
    // after the edit moves: it must have begun there, or not moved at all.
    bool KeptStringMoves(std::uint64_t offset, const mapscript::LineState& state) const
    {
        const std::uint64_t oldOffset = offset + edit_.removed - edit_.inserted;
        return state.begin == 0 || edit_.removed == edit_.inserted ||
               oldOffset - state.begin >= edit_.from + edit_.removed;
    }

    std::size_t next_;
    Edit edit_;
    const std::vector<mapscript::LineState>* old_;
    std::ptrdiff_t lineShift_;
};

}  // namespace

void LiteralIndex::ScanAll(mapscript::Syntax syntax, std::string_view text, const LineIndex& lines)
{
    Rescan rescan(text, lines, 0, Edit{}, nullptr, 0);
    // One state a line, the first line's in front, built where it stays.
    rescan.states.reserve(lines.Count());
    rescan.states.emplace_back();
    NoText none;
    mapscript::Annotator scan(syntax, none, &rescan);
    scan.Feed(text);
    scan.Finish();
    literals_ = std::move(rescan.found);
    states_ = std::move(rescan.states);
    states_.resize(lines.Count(), NoLineStart);
}

void LiteralIndex::Update(mapscript::Syntax syntax, std::string_view text, const LineIndex& lines, const Edit& edit)
{
    const std::size_t oldEnd = edit.from + edit.removed;
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(edit.inserted) - static_cast<std::ptrdiff_t>(edit.removed);
    const std::ptrdiff_t lineShift =
        static_cast<std::ptrdiff_t>(lines.Count()) - static_cast<std::ptrdiff_t>(states_.size());
    // The line before the edit's first byte: its start and state are unchanged.
    std::size_t first = lines.LineOf(edit.from > 0 ? edit.from - 1 : 0);
    while (first > 0 && states_[first] == NoLineStart)
        --first;
    const std::size_t start = lines.Start(first);

    Rescan rescan(text, lines, first, edit, &states_, lineShift);
    NoText none;
    mapscript::Annotator scan(syntax, none, &rescan, start, states_[first]);
    std::size_t fed = start;
    for (std::size_t line = first + 1; !rescan.converged && fed < text.size(); ++line) {
        const std::size_t next = line < lines.Count() ? lines.Start(line) : text.size();
        scan.Feed(text.substr(fed, next - fed));
        fed = next;
    }
    if (!rescan.converged)
        scan.Finish();

    // Old literals ending from the first line's start to before where the
    // scan converged give way to those found; the ones after move. (A Lua
    // string cut off by its line end ends where that line end begins, which
    // is a line's start where the line is empty.)
    const std::uint64_t oldConverged = rescan.converged
                                           ? static_cast<std::uint64_t>(static_cast<std::ptrdiff_t>(rescan.convergedAt) - shift)
                                           : static_cast<std::uint64_t>(-1);
    const auto endsBefore = [](std::uint64_t at) { return [at](const IndexedLiteral& l) { return l.literal.end < at; }; };
    const auto from = std::partition_point(literals_.begin(), literals_.end(), endsBefore(start));
    const auto to = std::partition_point(from, literals_.end(), endsBefore(oldConverged));
    const auto moved = [&](std::uint64_t at) {
        return at >= oldEnd ? static_cast<std::uint64_t>(static_cast<std::ptrdiff_t>(at) + shift) : at;
    };
    for (auto kept = to; shift != 0 && kept != literals_.end(); ++kept) {
        kept->literal.begin = moved(kept->literal.begin);
        kept->literal.end = moved(kept->literal.end);
        kept->literal.callee = moved(kept->literal.callee);
    }
    Splice(literals_, static_cast<std::size_t>(from - literals_.begin()), static_cast<std::size_t>(to - literals_.begin()),
           rescan.found);

    // States: the first line's stays; those up to the converged line are the scan's.
    const std::size_t lastNew = rescan.converged ? rescan.convergedLine : lines.Count();
    const std::size_t oldLast =
        rescan.converged ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lastNew) - lineShift) : states_.size();
    rescan.states.resize(lastNew - first - 1, NoLineStart);
    Splice(states_, first + 1, oldLast, rescan.states);
}

const IndexedLiteral* LiteralIndex::At(std::size_t offset, bool withEnd) const
{
    const auto found = std::partition_point(literals_.begin(), literals_.end(), [&](const IndexedLiteral& l) {
        return withEnd ? l.literal.end < offset : l.literal.end <= offset;
    });
    if (found == literals_.end() || found->literal.begin > offset)
        return nullptr;
    return &*found;
}

std::optional<mapscript::Literal> LiteralIndex::StringBefore(mapscript::Syntax syntax, std::string_view text,
                                                             const LineIndex& lines, std::size_t offset) const
{
    std::size_t line = lines.LineOf(offset);
    while (line > 0 && states_[line] == NoLineStart)
        --line;
    const std::size_t start = lines.Start(line);
    LastLiteral last;
    NoText none;
    mapscript::Annotator scan(syntax, none, &last, start, states_[line]);
    scan.Feed(text.substr(start, offset - start));
    scan.Finish();
    if (!last.last || last.last->kind != mapscript::Literal::Kind::String || last.last->closed ||
        last.last->end != offset)
        return std::nullopt;
    return last.last;
}

std::string_view CalleeOf(std::string_view text, const mapscript::Literal& literal)
{
    if (literal.calleeLength == 0 || literal.callee + literal.calleeLength > text.size())
        return {};
    return text.substr(literal.callee, literal.calleeLength);
}

std::string_view ContentOf(std::string_view text, const mapscript::Literal& literal)
{
    const std::uint64_t end = std::min<std::uint64_t>(literal.end, text.size());
    if (literal.begin + 1 > end)
        return {};
    const std::uint64_t contentEnd = literal.closed && end > literal.begin + 1 ? end - 1 : end;
    return text.substr(literal.begin + 1, contentEnd - literal.begin - 1);
}

bool TakesOrderString(std::string_view callee)
{
    return callee.find("Order") != std::string_view::npos;
}

}  // namespace lsp
