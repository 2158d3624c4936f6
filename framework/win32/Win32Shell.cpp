#include "Win32Backend.h"
#include "Win32SystemLibrary.h"

#include "../Shell.h"

namespace fw {
namespace {

using ShellExecuteAFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

constexpr int DllNotFound = 32;  // SE_ERR_DLLNOTFOUND

// shell32 is loaded when a link is first opened, not at start: loading it and
// the DLLs it imports before the first window showed that window later.
ShellExecuteAFunction ShellExecuteAFromShell32()
{
    static const auto function = ProcAddress<ShellExecuteAFunction>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteA");
    return function;
}

}  // namespace

// No operation: the handler's default action, as for a double click.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand)
{
    const ShellExecuteAFunction shellExecute = ShellExecuteAFromShell32();
    if (!shellExecute)
        return DllNotFound;
    const HINSTANCE result = shellExecute(owner ? WindowOf(*owner) : nullptr, nullptr, file.c_str(),
                                          parameters.c_str(), directory.c_str(), showCommand);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

}  // namespace fw
