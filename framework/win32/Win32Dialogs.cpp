#include "Win32Backend.h"

#include "../Application.h"
#include "../BoxText.h"
#include "../Dialogs.h"

namespace fw {

// The system centres the box on the screen. Owned by the active form, it
// disables that form while shown and hands the activation, and so the
// focus, back to it afterwards; without a form, MB_TASKMODAL disables the
// program's windows.
void ShowBox(const std::string& text, UINT icon)
{
    HWND owner = GetActiveWindow();
    if (!FormOfWindow(owner))
        owner = nullptr;
    MessageBoxW(owner, Widen(BoxDisplayText(text)).c_str(), Widen(Application->Title()).c_str(),
                MB_OK | icon | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}

void ShowMessage(const std::string& text)
{
    ShowBox(text, 0);
}

}  // namespace fw
