#pragma once

// GoogleTest's one use of std::mutex, Notification, has no std::mutex to
// stand on in MinGW-w64's win32 thread flavour; it gets a Win32 event here.
// Everything else of GoogleTest already has its own Win32 code.

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    ~Notification();

    void Notify();
    void WaitForNotification();

private:
    void* event_;
};

}  // namespace internal
}  // namespace testing
