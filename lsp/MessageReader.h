#pragma once

// The language server's framing: splits a byte stream into the bodies of
// "Content-Length" framed messages. It is fed the stream in chunks of any
// size and holds at most one header line and one body within the limits, so
// that no input costs more memory than the largest message it accepts; one
// body's buffer serves the next.

#include "MessageBody.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lsp {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // The body may be taken: a string read in place keeps its buffer.
    virtual void Message(MessageBody& body) = 0;
    // A header block that frames no message; what follows is read on from
    // the next "Content-Length" header.
    virtual void BadFrame(std::string_view why) = 0;
    // A message longer than the limit, which is skipped.
    virtual void TooLong(std::uint64_t length) = 0;
};

class MessageReader {
public:
    // A body longer than this is skipped unread: a 10 MB map script sent
    // whole, escaped as JSON, stays well within it.
    static constexpr std::uint64_t MaxContentLength = 64ull << 20;
    // Real headers are a few dozen bytes; one line or block beyond these is no header.
    static constexpr std::size_t MaxHeaderLineLength = 1024;
    static constexpr int MaxHeaderLines = 32;

    explicit MessageReader(MessageSink& sink) : sink_(sink) {}

    void Feed(std::string_view bytes);

    // For a host that hands over a message at a time, between the frames
    // that Feed reads: room for its body of length bytes, written in place
    // (asked again for more, it keeps what was written), or nullptr past the
    // limit; then the body of length bytes is read as a framed one is.
    char* Room(std::size_t length);
    void Written(std::uint64_t length, Verbatim verbatim);

private:
    enum class State { Header, Body, Skip, Resync };

    void HeaderByte(char c);
    void HeaderLine();
    void Fail(std::string_view why);
    void Resync(std::string_view& bytes);

    MessageSink& sink_;
    State state_ = State::Header;
    std::string line_;
    int lines_ = 0;
    bool lengthSeen_ = false;
    std::uint64_t length_ = 0;
    Verbatim verbatim_;  // this header's Halvex-Verbatim, if it has one
    MessageBody body_;
    std::uint64_t toSkip_ = 0;
    std::size_t matched_ = 0;  // Resync: bytes of "content-length:" seen so far
};

}  // namespace lsp
