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
};

// Runs work; answers the box it shows with OK and returns what the box
// showed, or nothing when no box came up.
std::optional<MessageShown> AnswerMessage(const std::function<void()>& work);
