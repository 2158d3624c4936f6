// Linked into a second build of the forms tests in place of the framework's
// own lookup: every function newer than Windows 7 is missing, as it is there,
// so that the table runs on the fallbacks.

#include "win32/Win32NewerFunctions.h"

fw::NewerFunctions fw::ResolveNewerFunctions()
{
    return {};
}
