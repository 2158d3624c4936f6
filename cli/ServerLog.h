#pragma once

// The language server's log, on standard error: one line an event. Text
// from the client is shown with its control and non-ASCII bytes escaped, so
// that nothing it sends reaches a terminal as a control sequence.

#include "Streams.h"

#include <string>
#include <string_view>

namespace cli {

class ServerLog {
public:
    explicit ServerLog(Output& err) : err_(err) {}
    void Write(std::string_view line);

private:
    Output& err_;
};

// text with bytes below 0x20, 0x7f and above as \xNN, and the backslash as "\\".
std::string Printable(std::string_view text);

}  // namespace cli
