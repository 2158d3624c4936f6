#include "ServerLog.h"

#include "Echo.h"

#include <string>

namespace cli {

void ServerLog::Write(std::string_view line)
{
    err_.Write("halvex-orders --lsp: " + Escaped(line) + "\n");
    err_.Flush();
}

}  // namespace cli
