#include "DocumentText.h"

#include <cstring>
#include <utility>

namespace lsp {

// Room for typing: the first edits would otherwise copy the text whole. The
// room before it is written, so resident: a sixteenth of it will do.
DocumentText::DocumentText(std::string text) : head_(text.size() / 16)
{
    const std::size_t size = text.size();
    if (text.capacity() < StorageFor(size)) {
        storage_.reserve(StorageFor(size));
        storage_.assign(head_, '\0');
        storage_.append(text);
        return;
    }
    // Moved within its own buffer, which is already resident but for the room.
    storage_ = std::move(text);
    storage_.resize(head_ + size);
    std::memmove(storage_.data() + head_, storage_.data(), size);
}

void DocumentText::Replace(std::size_t from, std::size_t removed, std::string_view inserted)
{
    const std::size_t after = size() - from - removed;
    if (from < after && (inserted.size() <= removed || inserted.size() - removed <= head_)) {
        const std::size_t head = head_ + removed - inserted.size();
        std::memmove(storage_.data() + head, storage_.data() + head_, from);
        if (!inserted.empty())
            std::memcpy(storage_.data() + head + from, inserted.data(), inserted.size());
        head_ = head;
        return;
    }
    storage_.replace(head_ + from, removed, inserted);
}

}  // namespace lsp
