#include "ServerLog.h"

namespace cli {

void ServerLog::Write(std::string_view line)
{
    err_.Write("halvex-orders --lsp: " + Printable(line) + "\n");
    err_.Flush();
}

std::string Printable(std::string_view text)
{
    constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7f) {
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace cli
