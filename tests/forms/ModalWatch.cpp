#include "ModalWatch.h"

#include "Probe.h"

#include <utility>

namespace probe {
namespace {

class Watcher {
public:
    Watcher(const ModalLoop& loop, std::function<void()> onTick)
        : loop_(loop), onTick_(std::move(onTick)), outer_(current_)
    {
        current_ = this;
        timer_ = loop_.startTimer(&Tick);
    }
    ~Watcher()
    {
        loop_.stopTimer(timer_);
        current_ = outer_;
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    static void Tick()
    {
        if (current_)
            current_->onTick_();
    }

    static inline Watcher* current_ = nullptr;
    const ModalLoop& loop_;
    std::function<void()> onTick_;
    Watcher* outer_;
    std::uintptr_t timer_ = 0;
};

}  // namespace

void RunWatched(const ModalLoop& loop, const std::function<void()>& action, const std::function<void()>& onTick)
{
    Watcher watcher(loop, onTick);
    action();
    loop.pump();
}

bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown, const ModalLoop& loop)
{
    bool shown = false;
    bool running = false;
    bool leftOpen = false;
    RunWatched(loop, action, [&] {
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
