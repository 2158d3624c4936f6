#include "ModalWatch.h"

#include "Probe.h"

namespace probe {

bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown, const ModalLoop& loop)
{
    bool shown = false;
    bool running = false;
    bool leftOpen = false;
    loop.runWatched(action, [&] {
        if (shown || running || !IsModal(form))
            return;
        shown = running = true;
        whileShown();
        if (loop.inModalLoop(form)) {
            leftOpen = true;
            form.Close();
        }
        running = false;
    });
    return shown && !leftOpen;
}

}  // namespace probe
