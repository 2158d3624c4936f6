#include "WebBackend.h"

#include "../Application.h"
#include "../BoxText.h"

namespace fw {

struct TApplication::Impl {};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() = default;

// The page is the display: there is nothing to bring up.
void TApplication::Initialize() {}

int TApplication::Run()
{
    TForm* main = MainForm();
    if (main) {
        main->Show();
        // Tells the page, and whoever times it, that the window takes input.
        JsValue::Global("performance").Call<void>("mark", JsValue("halvex-ready"));
        RunUntil([main] { return BackendAccess::Of(*main).quit; });
    }
    forms_.clear();
    return 0;
}

void TApplication::ShowException(const std::string& message)
{
    ShowBox(BoxKind::Error, ErrorBoxText(message));
}

}  // namespace fw
