// The text of a drive box row, "d: [label]", made safe to show: the one
// rule for both platforms, over the bytes of the label as each platform
// shows text.
#pragma once

#include <string>
#include <string_view>

// How a platform shows the bytes of a label.
struct LabelText
{
    // UTF-8 (Linux), or the system's code page (Windows), where every byte
    // from 0x80 up is a character of its own or part of one, and only the
    // controls below act.
    enum class Bytes { Utf8, CodePage } bytes;
    // Whether a character is written right to left, so that a UTF-8 label
    // that holds one is isolated in a direction of its own; null where the
    // text cannot carry an isolate (a code page).
    bool (*rightToLeft)(char32_t c) = nullptr;
};

// The row of a drive: its letter as shown and, when it has one, its label,
// with every character that acts rather than shows escaped visibly ("\t",
// "\x1B", "\u202E"), so that none can move, hide or reorder what is shown,
// and a label that holds right-to-left text isolated, so that it cannot
// reorder the letter or the bracket after it. Bytes that start no
// character stay as they are, for the platform to show as it shows them.
std::string DriveRowText(char shownLetter, std::string_view label, const LabelText& text);
