#pragma once

// Convert's output: one line on standard output per input, in order (an
// empty one for a failure), and "halvex-orders: INPUT: MESSAGE" on standard
// error for each failure, the input Echoed.

#include "Streams.h"

#include <string>
#include <vector>

namespace cli {

// Both return true when every input converted.
bool ConvertEach(const std::vector<std::string>& inputs, Output& out, Output& err);

// Each line of the input as it arrives, in memory bounded whatever the
// line's length. A line ends as in Lua: "\n", "\r", "\r\n" and "\n\r" are one
// line end each; a last line without one counts too.
bool ConvertLines(int fd, Output& out, Output& err);

}  // namespace cli
