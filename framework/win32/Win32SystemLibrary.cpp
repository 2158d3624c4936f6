/*
 * Loads a DLL by a full path built from the system folder.
 */
#include "Win32SystemLibrary.h"

#include <string>

namespace fw {

HMODULE LoadSystemLibrary(const wchar_t* name)
{
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    // When the buffer is too small, length is the size needed.
    if (length == 0 || length >= path.size())
        return nullptr;
    path.resize(length);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}

}  // namespace fw
