#include "Win32Backend.h"

#include "../Application.h"
#include "../BoxText.h"

namespace fw {

struct TApplication::Impl {};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    // Windows always has a desktop to show windows on; the window class is
    // registered when the first form is made.
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        main->Show();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Deliver(message);
    forms_.clear();
    return static_cast<int>(message.wParam);
}

void Deliver(MSG& message)
{
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (FormOfWindow(root) && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TApplication::ShowException(const std::string& message)
{
    ShowBox(ErrorBoxText(message), MB_ICONSTOP);
}

}  // namespace fw
