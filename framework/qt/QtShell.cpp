#include "QtShell.h"

#include "../Shell.h"
#include "QtBackend.h"

#include <QDesktopServices>
#include <QUrl>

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

// The desktop's handler for the address's scheme opens it, as Qt finds that
// handler (a portal, or xdg-open). That handler takes neither parameters nor a
// directory, and there is no show command to pass on.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand)
{
    if (Watcher())
        Watcher()({owner, file, parameters, directory, showCommand});
    const QUrl url(ToQt(file), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return ShellNoAssociation;
    return QDesktopServices::openUrl(url) ? ShellOpened : ShellNoAssociation;
}

}  // namespace fw
