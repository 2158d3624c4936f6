#include "../Shell.h"
#include "../ShellWatch.h"
#include "QtBackend.h"

#include <QDesktopServices>
#include <QUrl>

namespace fw {

// The desktop's handler for the address's scheme opens it, as Qt finds that
// handler (a portal, or xdg-open). That handler takes neither parameters nor a
// directory, and there is no show command to pass on.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand)
{
    ReportShellRequest({owner, file, parameters, directory, showCommand});
    const QUrl url(ToQt(file), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return ShellNoAssociation;
    return QDesktopServices::openUrl(url) ? ShellOpened : ShellNoAssociation;
}

}  // namespace fw
