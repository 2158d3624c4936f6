#pragma once

#include <string>

namespace fw {

class TForm;

// Show commands for the program that the shell starts.
constexpr int ShowNormal = 1;

// Results as Windows' shell reports them: above 32 when the file or address
// was handed over, 32 or below when it could not be.
constexpr int ShellOpened = 42;
constexpr int ShellNoAssociation = 31;

// Hands file (a path, a web address, a "mailto:" address) to the desktop shell
// for its default action, on behalf of owner.
int ShellExecuteFile(const TForm* owner, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand);

}  // namespace fw
