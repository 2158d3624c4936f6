#include "Streams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace streams {
namespace {

#ifdef _WIN32
std::wstring Widened(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}
#endif

// One system write of at most a chunk; the count written, or -1.
long WriteSome(int fd, const char* bytes, std::size_t size)
{
    constexpr std::size_t Chunk = 1 << 20;
    const std::size_t count = size < Chunk ? size : Chunk;
#ifdef _WIN32
    return _write(fd, bytes, static_cast<unsigned>(count));
#else
    return static_cast<long>(write(fd, bytes, count));
#endif
}

}  // namespace

void UseBinaryStandardStreams()
{
#ifdef _WIN32
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
#endif
}

int OpenForReading(const std::string& path)
{
#ifdef _WIN32
    return _wopen(Widened(path).c_str(), _O_RDONLY | _O_BINARY);
#else
    int fd;
    do {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
#endif
}

void Close(int fd)
{
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

long ReadSome(int fd, char* buffer, std::size_t size)
{
    constexpr std::size_t Chunk = 1 << 20;
    const std::size_t count = size < Chunk ? size : Chunk;
    long got;
    do {
#ifdef _WIN32
        got = _read(fd, buffer, static_cast<unsigned>(count));
#else
        got = static_cast<long>(read(fd, buffer, count));
#endif
    } while (got < 0 && errno == EINTR);
    return got;
}

void WidenPipe([[maybe_unused]] int fd, [[maybe_unused]] std::size_t size)
{
#ifdef F_SETPIPE_SZ
    fcntl(fd, F_SETPIPE_SZ, static_cast<int>(size));
#endif
}

std::string LastErrorText()
{
    return std::strerror(errno);
}

void Output::Write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() > Capacity) {
        Flush();
        if (bytes.size() >= Capacity) {
            WriteThrough(bytes);
            return;
        }
    }
    buffer_.append(bytes);
}

void Output::Flush()
{
    WriteThrough(buffer_);
    buffer_.clear();
}

void Output::WriteThrough(std::string_view bytes)
{
    while (!failed_ && !bytes.empty()) {
        const long written = WriteSome(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace streams
