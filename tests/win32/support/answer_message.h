// The message box that work brings up, read and answered with OK.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct MessageShown
{
    std::string text, title;
    bool errorIcon = false;
    int buttons = 0;
    const void* owner = nullptr;  // the window that owns the box
    // The thread's other windows that were shown and enabled while it was up.
    int othersEnabled = 0;
};

// Runs work; answers the box it shows with OK and returns what the box
// showed, or nothing when no box came up.
std::optional<MessageShown> AnswerMessage(const std::function<void()>& work);
