#pragma once

// Byte streams on file descriptors, the same on Linux and Windows: nothing is
// translated (no "\n" to "\r\n" on Windows), and reads return what is there
// now, so that a pipe from another program is answered line by line.

#include <cstddef>
#include <string>
#include <string_view>

namespace streams {

// Puts standard input, output and error into binary mode where there is such a thing.
void UseBinaryStandardStreams();

// Opens a file for reading; -1 on failure, with errno set. The path is UTF-8.
int OpenForReading(const std::string& path);
void Close(int fd);

// Reads at most size bytes: 0 at the end, -1 on an error (errno set).
long ReadSome(int fd, char* buffer, std::size_t size);
// Asks for fd's pipe to hold size bytes, where fd is a pipe and the system
// lets a program choose; anything else is left as it is.
void WidenPipe(int fd, std::size_t size);

// The reason for the last failed call, as the system words it.
std::string LastErrorText();

// A buffered writer; after the first failed write it writes nothing more.
class Output {
public:
    explicit Output(int fd) : fd_(fd) { buffer_.reserve(Capacity); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { Flush(); }

    void Write(std::string_view bytes);
    void Flush();
    bool Failed() const { return failed_; }

private:
    static constexpr std::size_t Capacity = 1 << 16;
    void WriteThrough(std::string_view bytes);

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace streams
