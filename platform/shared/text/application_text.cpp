/*
 * Derives display texts from a message and from a program's path.
 */
#include "application_text.h"

AnsiString ExceptionDisplayText(const AnsiString& message)
{
    // Compared unsigned, so a last byte from 0x80 up gets the stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

AnsiString DefaultTitle(const AnsiString& exeName, const LetterCase& letters)
{
    // Without a separator, npos + 1 wraps to 0 and keeps the whole name.
    AnsiString title = exeName.substr(exeName.find_last_of("/\\") + 1);
    size_t dot = title.rfind('.');
    if (dot != AnsiString::npos && dot > 0)
        title.erase(dot);
    const size_t first = letters.firstCharacterSize(title);
    return title.substr(0, first) + letters.lower(title.substr(first));
}
