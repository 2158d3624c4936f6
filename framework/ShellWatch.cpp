#include "ShellWatch.h"

#include <utility>

namespace fw {
namespace {

std::function<void(const ShellRequest&)>& Watcher()
{
    static std::function<void(const ShellRequest&)> watcher;
    return watcher;
}

}  // namespace

void WatchShell(std::function<void(const ShellRequest&)> watcher)
{
    Watcher() = std::move(watcher);
}

void ReportShellRequest(const ShellRequest& request)
{
    if (Watcher())
        Watcher()(request);
}

}  // namespace fw
