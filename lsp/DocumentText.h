#pragma once

// A document's bytes, with room kept before and after them: an edit moves
// whichever side of it is shorter, so that typing in a 10 MB script moves at
// most half of it, never the whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace lsp {

class DocumentText {
public:
    DocumentText() = default;
    // Keeps text's own buffer where it has the room kept around a text.
    explicit DocumentText(std::string text);

    // What the storage of a text of size bytes holds, with its room.
    static constexpr std::size_t StorageFor(std::size_t size) { return size / 16 + size + size / 8; }

    operator std::string_view() const { return std::string_view(storage_).substr(head_); }
    std::size_t size() const { return storage_.size() - head_; }

    // Bytes [from, from + removed) become inserted.
    void Replace(std::size_t from, std::size_t removed, std::string_view inserted);

private:
    std::string storage_;  // the text from head_ on
    std::size_t head_ = 0;
};

}  // namespace lsp
