// Letters by the system's rules for the ANSI code page: a character of two
// bytes in a double-byte code page is one character, and every letter of
// the code page has its lower case, not A-Z alone.
#include "application_text.h"

#include "win32.h"

namespace {

size_t FirstCharacterSize(const AnsiString& text)
{
    return static_cast<size_t>(CharNextA(text.c_str()) - text.c_str());
}

AnsiString Lower(const AnsiString& text)
{
    AnsiString lowered(text);
    if (!lowered.empty())
        CharLowerBuffA(lowered.data(), static_cast<DWORD>(lowered.size()));
    return lowered;
}

}  // namespace

const LetterCase& SystemLetterCase()
{
    static const LetterCase letters{FirstCharacterSize, Lower};
    return letters;
}
