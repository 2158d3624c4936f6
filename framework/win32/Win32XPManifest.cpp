#include "Win32Backend.h"

#include "../XPManifest.h"

#include <commctrl.h>

namespace fw {

// The manifest asks for the common controls 6; they draw in the system's
// visual styles once initialised.
TXPManifest::TXPManifest(TForm&)
{
    const INITCOMMONCONTROLSEX controls{.dwSize = sizeof(INITCOMMONCONTROLSEX), .dwICC = ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

}  // namespace fw
