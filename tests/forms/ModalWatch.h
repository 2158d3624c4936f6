#pragma once

// WhileShownModally for the backends whose probe timers keep firing inside
// modal loops (Win32, the web); each supplies its timer and its modal flag.

#include "Forms.h"

#include <functional>

namespace probe {

struct ModalLoop {
    // Runs action with onTick called from a timer meanwhile, modal loops
    // included, then runs the queue empty as the program's own loop would.
    void (*runWatched)(const std::function<void()>& action, const std::function<void()>& onTick);
    // Whether the form's own modal loop still runs.
    bool (*inModalLoop)(const fw::TForm& form);
};

bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown, const ModalLoop& loop);

}  // namespace probe
