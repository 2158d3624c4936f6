#include "Win32Backend.h"

#include "../Shell.h"

#include <shellapi.h>

namespace fw {

// No operation: the handler's default action, as for a double click.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand)
{
    const HINSTANCE result = ShellExecuteA(owner ? WindowOf(*owner) : nullptr, nullptr, file.c_str(),
                                           parameters.c_str(), directory.c_str(), showCommand);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

}  // namespace fw
