// A system call tried again when a signal interrupts it: an interrupted
// call has done nothing, so it is no reason to give up a write.
#pragma once

#include <cerrno>

template <typename Call>
auto RetryInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}
