// What a message box showed, and a way to answer the one that work brings up.
#pragma once

#include <QString>
#include <functional>
#include <optional>

struct ShownMessage
{
    QString text, title;
    int icon = -1;
    int buttons = 0;
};

// Runs work that may show a message box; answers the box with OK and returns
// what it showed, or nothing when no box came up.
std::optional<ShownMessage> AnswerMessage(const std::function<void()>& work);
