#include "ConvertCommand.h"

#include "Convert.h"

#include <string_view>

namespace cli {
namespace {

bool ConvertOne(std::string_view input, Output& out, Output& err)
{
    const Conversion conversion = ConvertOrder(input);
    if (conversion.converted) {
        out.Write(conversion.text);
    } else {
        err.Write("halvex-orders: ");
        err.Write(input);
        err.Write(": ");
        err.Write(conversion.text);
        err.Write("\n");
    }
    out.Write("\n");
    return conversion.converted;
}

}  // namespace

bool ConvertEach(const std::vector<std::string>& inputs, Output& out, Output& err)
{
    bool all = true;
    for (const std::string& input : inputs)
        all = ConvertOne(input, out, err) && all;
    return all;
}

bool ConvertLines(int fd, Output& out, Output& err)
{
    bool all = true;
    std::string line;  // a line that began in an earlier read
    std::string buffer(1 << 16, '\0');
    for (;;) {
        const long got = ReadSome(fd, buffer.data(), buffer.size());
        if (got < 0) {
            err.Write("halvex-orders: cannot read the input: " + LastErrorText() + "\n");
            return false;
        }
        if (got == 0)
            break;
        std::string_view data(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t newline; (newline = data.find('\n')) != std::string_view::npos;) {
            std::string_view piece = data.substr(0, newline);
            data.remove_prefix(newline + 1);
            if (!line.empty()) {
                line.append(piece);
                piece = line;
            }
            if (piece.ends_with('\r'))
                piece.remove_suffix(1);
            all = ConvertOne(piece, out, err) && all;
            line.clear();
        }
        line.append(data);
        // Whoever feeds the lines one at a time gets each answer at once.
        out.Flush();
        err.Flush();
        // Nobody reads the answers any more (a full disk, a closed pipe).
        if (out.Failed())
            return false;
    }
    if (!line.empty())
        all = ConvertOne(line, out, err) && all;
    return all;
}

}  // namespace cli
