#include "ConvertCommand.h"

#include "BoundedLine.h"
#include "Convert.h"
#include "Echo.h"

#include <string_view>

namespace cli {
namespace {

bool ConvertOne(std::string_view input, std::string_view shown, Output& out, Output& err)
{
    const Conversion conversion = ConvertOrder(input, shown);
    if (conversion.converted)
        out.Write(conversion.text);
    else
        err.Write("halvex-orders: " + Echoed(shown) + ": " + conversion.text + "\n");
    out.Write("\n");
    return conversion.converted;
}

constexpr std::string_view LineEndBytes = "\r\n";

// After a line end, the other byte of a two-byte one.
class LineEnds {
public:
    void Ended(char end) { partner_ = end == '\r' ? '\n' : '\r'; }

    // Drops the partner of the last line end when data begins with it.
    void SkipPartner(std::string_view& data)
    {
        if (partner_ == 0 || data.empty())
            return;
        if (data.front() == partner_)
            data.remove_prefix(1);
        partner_ = 0;
    }

private:
    char partner_ = 0;
};

}  // namespace

bool ConvertEach(const std::vector<std::string>& inputs, Output& out, Output& err)
{
    bool all = true;
    for (const std::string& input : inputs)
        all = ConvertOne(input, input, out, err) && all;
    return all;
}

bool ConvertLines(int fd, Output& out, Output& err)
{
    bool all = true;
    BoundedLine line;
    LineEnds ends;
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
        ends.SkipPartner(data);
        for (std::size_t end; (end = data.find_first_of(LineEndBytes)) != std::string_view::npos;) {
            line.Append(data.substr(0, end));
            all = ConvertOne(line.Decisive(), line.Shown(), out, err) && all;
            line.Clear();
            ends.Ended(data[end]);
            data.remove_prefix(end + 1);
            ends.SkipPartner(data);
        }
        line.Append(data);
        // Whoever feeds the lines one at a time gets each answer at once.
        out.Flush();
        err.Flush();
        // Nobody reads the answers any more (a full disk, a closed pipe).
        if (out.Failed())
            return false;
    }
    if (!line.Empty())
        all = ConvertOne(line.Decisive(), line.Shown(), out, err) && all;
    return all;
}

}  // namespace cli
