/*
 * Makes display texts from plain strings, looking at single bytes only.
 */
#include "application_text.h"

#include "ascii_case.h"

AnsiString ExceptionDisplayText(const AnsiString& message)
{
    // Unsigned, so bytes from 0x80 up also sort after the full stop; "Failed!" stays as it is, as
    // '!' sorts before it.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

AnsiString DefaultTitle(const AnsiString& exeName)
{
    // Without a separator npos + 1 wraps to 0, which keeps the whole name.
    AnsiString title = exeName.substr(exeName.find_last_of("/\\") + 1);
    size_t dot = title.rfind('.');
    if (dot != AnsiString::npos && dot > 0)
        title.erase(dot);
    for (size_t i = 1; i < title.size(); ++i)
        title[i] = ascii_case::Lower(title[i]);
    return title;
}
