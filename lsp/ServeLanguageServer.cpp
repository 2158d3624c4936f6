#include "ServeLanguageServer.h"

#include "LspSession.h"

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lsp {

int ServeLanguageServer(streams::Output& out, streams::Output& err)
{
#ifdef __GLIBC__
    // A whole document arrives as one message, copied as it is read: a fixed
    // threshold gives such blocks back to the system when they are freed,
    // where glibc would raise it and keep them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // A whole document comes as one message: a wide pipe takes it in a few
    // writes of the editor's and reads of ours, not in a few hundred.
    streams::WidenPipe(0, 1 << 20);
    LspSession session(out, err);
    std::string buffer(1 << 16, '\0');
    while (!session.Ended()) {
        const long got = streams::ReadSome(0, buffer.data(), buffer.size());
        if (got <= 0) {
            session.InputEnded(got < 0 ? "cannot read standard input: " + streams::LastErrorText() : "");
            break;
        }
        session.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    return session.ExitStatus();
}

}  // namespace lsp
