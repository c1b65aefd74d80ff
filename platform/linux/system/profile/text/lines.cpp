/*
 * Tells from the last unit alone whether the text so far ends a line.
 */
#include "profile/text/lines.h"

namespace profile_text {

bool IsLineEnd(char16_t unit)
{
    return unit == '\r' || unit == '\n';
}

void LineSplitter::Passed(char16_t last)
{
    lastUnit_ = last;
}

std::optional<bool> LineSplitter::EndsAtLineEnd() const
{
    if (!lastUnit_)
        return std::nullopt;
    // After CR LF this is still the CR, which answers the same.
    return IsLineEnd(*lastUnit_);
}

}  // namespace profile_text
