#pragma once

// Watching from inside modal loops, for the backends whose probe timers keep
// firing there (Win32, the web): each supplies its timer, its pump and its
// modal flag.

#include "Forms.h"

#include <cstdint>
#include <functional>

namespace probe {

struct ModalLoop {
    // A repeating timer that fires inside modal loops too, the boxes' own
    // included, and its end.
    std::uintptr_t (*startTimer)(void (*tick)());
    void (*stopTimer)(std::uintptr_t timer);
    // Runs the queue empty as the program's own loop would.
    void (*pump)();
    // Whether the form's own modal loop still runs.
    bool (*inModalLoop)(const fw::TForm& form);
};

// Runs action with onTick called from the loop's timer meanwhile, then pumps.
// Watches nest: only the innermost one's onTick runs.
void RunWatched(const ModalLoop& loop, const std::function<void()>& action, const std::function<void()>& onTick);

bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown, const ModalLoop& loop);

}  // namespace probe
