#pragma once

// Functions taken from a system DLL at run time rather than imported.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace fw {

// Loads a DLL from the system folder only, by its full path, so that no
// other folder can put a look-alike in its place; nullptr if it is not there.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The function name of module, or nullptr; Function is its pointer type.
template <class Function>
Function ProcAddress(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    // Through the generic function type: GetProcAddress's own type fits none.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace fw
