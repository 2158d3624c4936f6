#include "Probe.h"

#include "ShellWatch.h"

// ShellCallsDuring for the backends that hand the desktop only an address
// (Qt's desktop services, the browser's links): they always take the default
// action. Nothing opens: the offscreen platform has no desktop, and the web
// runner's page records what the links hand over.

namespace probe {

std::vector<ShellCall> ShellCallsDuring(const std::function<void()>& action)
{
    std::vector<ShellCall> calls;
    fw::WatchShell([&calls](const fw::ShellRequest& request) {
        calls.push_back({request.owner, true, request.file, request.parameters, request.directory,
                         request.showCommand});
    });
    action();
    fw::WatchShell({});
    return calls;
}

}  // namespace probe
