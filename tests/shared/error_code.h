// The platform error number that an action fails with, or nullopt when it
// does not fail, so a test states the expected number in one line.
#pragma once

#include "exceptions.h"

#include <optional>

template <typename Action>
std::optional<int> ErrorCodeOf(Action&& action)
{
    try {
        action();
    } catch (const EInOutError& e) {
        return e.ErrorCode();
    }
    return std::nullopt;
}
