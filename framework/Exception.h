#pragma once

#include <exception>
#include <string>

namespace fw {

// The framework's error type. An uncaught one ends the running event handler and
// is shown in the application's error box. The message is kept as a std::string
// because it may quote user text, embedded NUL bytes included.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Raised by StrToInt for text that is no valid integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace fw
