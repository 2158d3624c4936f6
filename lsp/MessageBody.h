#pragma once

// A message's body as the reader gathers it, in one buffer that is kept for
// the next message. A document sent whole is unescaped in this buffer and
// leaves with it as the document's storage, so its text is never held twice.

#include <cstddef>
#include <string>
#include <string_view>

namespace lsp {

// A string's contents in a body taken as they stand, bytes [offset, offset +
// length) between its quotes: a host that encodes a document's text itself
// puts it there unescaped, so that neither it nor the reader escapes it. Any
// UTF-8 may stand there; a length of 0 marks none.
struct Verbatim {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class MessageBody {
public:
    // Room for a body of length bytes, which the reader appends in pieces,
    // and its verbatim string.
    void Expect(std::size_t length, Verbatim verbatim);
    void Append(std::string_view bytes) { bytes_.append(bytes); }
    // For a host that writes a body in place: room for length bytes, which
    // keeps those written already; then how many it wrote, and its verbatim string.
    char* Room(std::size_t length);
    void Written(std::size_t length, Verbatim verbatim);
    // Empty for the next body; a buffer past KeptCapacity goes back to the system.
    void Clear();

    std::size_t Size() const { return bytes_.size(); }
    std::string_view Bytes() const { return bytes_; }
    char* Data() { return bytes_.data(); }
    Verbatim VerbatimString() const { return verbatim_; }
    // The buffer itself, given away; the body is empty after.
    std::string Take();

    // What a small message's buffer may keep between messages: larger ones
    // are mostly documents, which take their buffer with them.
    static constexpr std::size_t KeptCapacity = 1 << 20;

private:
    std::string bytes_;
    Verbatim verbatim_;
};

}  // namespace lsp
