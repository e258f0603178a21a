// GoogleTest's own hook for a platform's settings, found in place of its empty default by the
// cross build (googletest_for_target.cmake). The MinGW compilers' win32 thread flavour has no
// std::mutex or std::condition_variable, which GoogleTest's Notification is built of; this one
// waits on an atomic flag instead. Only GoogleTest's threads wait on one, and the suites start
// none.
#ifndef GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
#define GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
  public:
    Notification() = default;
    Notification(const Notification &) = delete;
    Notification &operator=(const Notification &) = delete;

    void Notify() { notified_.store(true, std::memory_order_release); }
    void WaitForNotification()
    {
        while (!notified_.load(std::memory_order_acquire)) {
        }
    }

  private:
    std::atomic<bool> notified_{false};
};

} // namespace testing::internal

#endif
