#include "gtest/internal/custom/gtest-port.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace testing {
namespace internal {

// A manual-reset event: once notified, every waiter goes on.
Notification::Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Notification::~Notification()
{
    CloseHandle(event_);
}

void Notification::Notify()
{
    SetEvent(event_);
}

void Notification::WaitForNotification()
{
    WaitForSingleObject(event_, INFINITE);
}

}  // namespace internal
}  // namespace testing
