// halvex-orders: the order table on the command line and in map scripts.

#include "AnnotateCommand.h"
#include "CommandLine.h"
#include "ConvertCommand.h"
#include "Listing.h"
#include "ServeLanguageServer.h"
#include "Streams.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int WrongUse = 2;

int Run(const std::vector<std::string>& arguments)
{
    streams::UseBinaryStandardStreams();
    streams::Output out(1);
    streams::Output err(2);

    const auto read = cli::ReadCommandLine(arguments);
    if (const auto* usage = std::get_if<cli::UsageError>(&read)) {
        err.Write("halvex-orders: " + usage->message + " (see halvex-orders --help)\n");
        return WrongUse;
    }
    const cli::Command& command = std::get<cli::Command>(read);

    bool succeeded = true;
    switch (command.action) {
    case cli::Command::Action::Convert:
        succeeded = cli::ConvertEach(command.orders, out, err);
        break;
    case cli::Command::Action::ConvertInput:
        succeeded = cli::ConvertLines(0, out, err);
        break;
    case cli::Command::Action::List:
        if (command.json)
            cli::WriteJsonList(out);
        else
            cli::WriteList(out);
        break;
    case cli::Command::Action::Search:
        succeeded = cli::WriteSearch(out, command.text);
        break;
    case cli::Command::Action::Annotate:
        succeeded = cli::Annotate(command.file, *command.syntax, out, err);
        break;
    case cli::Command::Action::Lsp:
        return lsp::ServeLanguageServer(out, err);
    case cli::Command::Action::Help:
        out.Write(cli::UsageText);
        break;
    case cli::Command::Action::Version:
        out.Write("halvex-orders " HALVEX_VERSION "\n");
        break;
    }

    out.Flush();
    if (out.Failed()) {
        err.Write("halvex-orders: cannot write the output: " + streams::LastErrorText() + "\n");
        return Failure;
    }
    return succeeded ? Success : Failure;
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; inside, text is UTF-8.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        argument.resize(argument.size() - 1);
        arguments.push_back(std::move(argument));
    }
    return Run(arguments);
}
#else
int main(int argc, char** argv)
{
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
