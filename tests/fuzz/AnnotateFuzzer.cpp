// Feeds any bytes to --annotate's line scan, in chunks of a size the input
// chooses, and checks what must hold of every outcome: taking the appended
// comments out gives the input back byte for byte; each comment stands at a
// line's end and names, in order, orders whose identifiers the line holds;
// the chunking changes nothing; and annotating the output again changes nothing.

#include "Annotator.h"
#include "OrderData.h"
#include "OrderIndex.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Piece {
    bool comment;
    std::string bytes;
};

class Recorded : public mapscript::AnnotatedText {
public:
    void Copy(std::string_view bytes) override { Add(false, bytes); }
    void Comment(std::string_view comment) override { Add(true, comment); }

    std::string Text() const
    {
        std::string text;
        for (const Piece& piece : pieces)
            text += piece.bytes;
        return text;
    }

    std::vector<Piece> pieces;

private:
    void Add(bool comment, std::string_view bytes)
    {
        if (!comment && bytes.empty())
            return;
        if (!comment && !pieces.empty() && !pieces.back().comment)
            pieces.back().bytes += bytes;
        else
            pieces.push_back({comment, std::string(bytes)});
    }
};

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    std::fprintf(stderr, "%s, for the input of %zu bytes: \"%.300s\"\n", what, input.size(), input.c_str());
    std::abort();
}

Recorded Annotate(mapscript::Syntax syntax, const std::string& input, std::size_t chunk)
{
    Recorded out;
    mapscript::Annotator annotator(syntax, out);
    for (std::size_t at = 0; at < input.size(); at += chunk)
        annotator.Feed(std::string_view(input).substr(at, chunk));
    annotator.Finish();
    return out;
}

// Entries of the table whose identifier some digits of the line spell, in
// decimal from any digit, or in hexadecimal after any "0x", "0X" or "$", in
// the order they begin: a generous reading that every real literal is in.
std::vector<int> SpelledEntries(std::string_view line)
{
    const auto hexDigit = [](char c) {
        return (c >= '0' && c <= '9') ? c - '0'
               : (c >= 'a' && c <= 'f') ? c - 'a' + 10
               : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                        : -1;
    };
    std::vector<int> entries;
    for (std::size_t i = 0; i < line.size(); ++i) {
        std::uint64_t decimal = 0;
        for (std::size_t j = i; j < line.size() && line[j] >= '0' && line[j] <= '9' && decimal < (1ull << 40); ++j)
            decimal = decimal * 10 + static_cast<unsigned>(line[j] - '0');
        std::size_t hexStart = std::string_view::npos;
        if (line[i] == '$')
            hexStart = i + 1;
        else if (line.substr(i, 2) == "0x" || line.substr(i, 2) == "0X")
            hexStart = i + 2;
        std::uint64_t hex = 0;
        bool anyHex = false;
        for (std::size_t j = hexStart; j < line.size() && hexDigit(line[j]) >= 0 && hex < (1ull << 40); ++j) {
            hex = hex * 16 + static_cast<unsigned>(hexDigit(line[j]));
            anyHex = true;
        }
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (digit && mapscript::EntryOfId(static_cast<std::int64_t>(decimal)) != mapscript::NotFound)
            entries.push_back(mapscript::EntryOfId(static_cast<std::int64_t>(decimal)));
        if (anyHex && mapscript::EntryOfId(static_cast<std::int64_t>(hex)) != mapscript::NotFound)
            entries.push_back(mapscript::EntryOfId(static_cast<std::int64_t>(hex)));
    }
    return entries;
}

std::string_view NameOf(int entry)
{
    const std::string_view str = orders::Orders[static_cast<std::size_t>(entry)].str;
    return str == orders::NoString ? "(no string)" : str;
}

void CheckComment(const std::string& comment, std::string_view line, mapscript::Syntax syntax, const std::string& input)
{
    const std::string_view prefix = syntax == mapscript::Syntax::Jass ? " // " : " -- ";
    if (!std::string_view(comment).starts_with(prefix))
        Fail("a comment without its marker", input);
    const std::vector<int> spelled = SpelledEntries(line);
    std::size_t next = 0;
    std::string_view names = std::string_view(comment).substr(prefix.size());
    while (true) {
        const std::size_t comma = names.find(", ");
        const std::string_view name = names.substr(0, comma);
        while (next < spelled.size() && NameOf(spelled[next]) != name)
            ++next;
        if (next == spelled.size())
            Fail("a comment names an order that its line does not hold, or out of order", input);
        ++next;
        if (comma == std::string_view::npos)
            break;
        names.remove_prefix(comma + 2);
    }
    if (line.ends_with(comment))
        Fail("a comment added to a line that already ends with it", input);
}

void Check(mapscript::Syntax syntax, std::size_t chunk, const std::string& input)
{
    const Recorded whole = Annotate(syntax, input, input.size() + 1);

    std::string copied;
    for (const Piece& piece : whole.pieces) {
        if (!piece.comment) {
            copied += piece.bytes;
            continue;
        }
        // Where the comment went: at the end of a line, before its "\n", "\r" or "\r\n".
        const std::string_view after = std::string_view(input).substr(copied.size());
        if (!after.empty() && after.front() != '\n' && after.front() != '\r')
            Fail("a comment inside a line", input);
        const std::size_t lastEnd = copied.find_last_of("\r\n");
        const std::size_t lineStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        CheckComment(piece.bytes, std::string_view(copied).substr(lineStart), syntax, input);
    }
    if (copied != input)
        Fail("the output without its comments differs from the input", input);

    const std::string output = whole.Text();
    if (Annotate(syntax, input, chunk).Text() != output)
        Fail("feeding the input in chunks changes the output", input);
    if (Annotate(syntax, output, output.size() + 1).Text() != output)
        Fail("annotating the output again changes it", input);
}

}  // namespace

// The first byte chooses the syntax and the chunk size; the rest is the script.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const mapscript::Syntax syntax = (data[0] & 1) ? mapscript::Syntax::Lua : mapscript::Syntax::Jass;
    const std::size_t chunk = 1 + (data[0] >> 1) % 16;
    Check(syntax, chunk, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
