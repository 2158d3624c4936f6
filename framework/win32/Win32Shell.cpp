#include "Win32Backend.h"
#include "Win32SystemLibrary.h"

#include "../Shell.h"

namespace fw {
namespace {

constexpr int DllNotFound = 32;  // SE_ERR_DLLNOTFOUND

}  // namespace

ShellExecuteAFunction& ShellExecuteSlot()
{
    static ShellExecuteAFunction function = nullptr;
    return function;
}

// No operation: the handler's default action, as for a double click.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand)
{
    // shell32 is loaded when a link is first opened, not at start: loading it
    // and the DLLs it imports before the first window showed that window later.
    ShellExecuteAFunction& shellExecute = ShellExecuteSlot();
    if (!shellExecute)
        shellExecute = ProcAddress<ShellExecuteAFunction>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteA");
    if (!shellExecute)
        return DllNotFound;
    const HINSTANCE result = shellExecute(owner ? WindowOf(*owner) : nullptr, nullptr, file.c_str(),
                                          parameters.c_str(), directory.c_str(), showCommand);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

}  // namespace fw
