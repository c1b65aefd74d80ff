// googletest's Notification, which it writes with std::mutex, on an event
// of the system's: the win32 thread model of the cross compiler has no
// std::mutex. Included before googletest's own headers.
#pragma once

#ifdef __cplusplus
#include <windows.h>

namespace testing::internal {

class Notification
{
public:
    Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal
#endif
