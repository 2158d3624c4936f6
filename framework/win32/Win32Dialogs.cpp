#include "Win32Backend.h"

#include "../Application.h"
#include "../BoxText.h"
#include "../Dialogs.h"

namespace fw {

// With no owner and MB_TASKMODAL the system centres the box on the screen and
// disables the program's other windows while it is shown.
void ShowMessage(const std::string& text)
{
    MessageBoxW(nullptr, Widen(BoxDisplayText(text)).c_str(), Widen(Application->Title()).c_str(),
                MB_OK | MB_TASKMODAL);
}

}  // namespace fw
