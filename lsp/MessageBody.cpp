#include "MessageBody.h"

#include "DocumentText.h"

#include <algorithm>
#include <utility>

namespace lsp {

// A document sent whole keeps this buffer: it is given the room it needs
// around its text now, untouched and so not resident until it is written.
void MessageBody::Expect(std::size_t length, Verbatim verbatim)
{
    bytes_.reserve(DocumentText::StorageFor(length));
    verbatim_ = verbatim;
}

char* MessageBody::Room(std::size_t length)
{
    if (length > bytes_.capacity())
        bytes_.reserve(DocumentText::StorageFor(length));
    bytes_.resize(length);
    return bytes_.data();
}

void MessageBody::Written(std::size_t length, Verbatim verbatim)
{
    bytes_.resize(std::min(length, bytes_.size()));
    verbatim_ = verbatim;
}

void MessageBody::Clear()
{
    verbatim_ = {};
    if (bytes_.capacity() > KeptCapacity)
        std::string().swap(bytes_);
    else
        bytes_.clear();
}

std::string MessageBody::Take()
{
    std::string taken = std::move(bytes_);
    std::string().swap(bytes_);
    verbatim_ = {};
    return taken;
}

}  // namespace lsp
