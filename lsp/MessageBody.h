#pragma once

// A message's body as the reader gathers it, in one buffer that is kept for
// the next message. A document sent whole is unescaped in this buffer and
// leaves with it as the document's storage, so its text is never held twice.

#include <cstddef>
#include <string>
#include <string_view>

namespace lsp {

class MessageBody {
public:
    // Room for a body of length bytes, which the reader appends in pieces.
    void Expect(std::size_t length);
    void Append(std::string_view bytes) { bytes_.append(bytes); }
    // Empty for the next body; a buffer past KeptCapacity goes back to the system.
    void Clear();

    std::size_t Size() const { return bytes_.size(); }
    std::string_view Bytes() const { return bytes_; }
    char* Data() { return bytes_.data(); }
    // The buffer itself, given away; the body is empty after.
    std::string Take();

    // What a small message's buffer may keep between messages: larger ones
    // are mostly documents, which take their buffer with them.
    static constexpr std::size_t KeptCapacity = 1 << 20;

private:
    std::string bytes_;
};

}  // namespace lsp
