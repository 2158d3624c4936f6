#include "WebBackend.h"

#include "../Shell.h"
#include "../ShellWatch.h"

namespace fw {

// A web address opens in a new tab that cannot reach back into this page; a
// mail address goes to the browser's mail handler. Both through a link's
// click, as the page's own links would go. The browser takes no parameters,
// directory or show command, and tells nothing of whether a tab opened.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand)
{
    ReportShellRequest({owner, file, parameters, directory, showCommand});
    const bool web = file.starts_with("https://") || file.starts_with("http://");
    if (!web && !file.starts_with("mailto:"))
        return ShellNoAssociation;
    JsValue link = MakeElement("a", "halvex-shell-link");
    link.Set("href", JsValue(file));
    if (web) {
        link.Set("target", JsValue("_blank"));
        link.Set("rel", JsValue("noopener"));
    }
    link.Call<void>("click");
    return ShellOpened;
}

}  // namespace fw
