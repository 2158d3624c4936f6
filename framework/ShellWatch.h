#pragma once

// Qt and the browser hand on nothing but the address, so what else the shell
// call is given shows nowhere. A watcher sees each call as it was made; the
// program sets none, and a call opens the same with or without one.

#include "Forms.h"

#include <functional>
#include <string>

namespace fw {

struct ShellRequest {
    const TForm* owner;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand;
};

// An empty function ends the watching.
void WatchShell(std::function<void(const ShellRequest&)> watcher);

// Shows the request to the watcher, if one is set.
void ReportShellRequest(const ShellRequest& request);

}  // namespace fw
