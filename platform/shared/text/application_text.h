// The texts the application object shows: its default title and the
// exception display's message.
#pragma once

#include "exceptions.h"

#include <cstddef>

// The text of the exception display: a full stop is added when the
// message's last character sorts after it.
AnsiString ExceptionDisplayText(const AnsiString& message);

// The platform's letters: where a text's first character ends (a character
// may take more than one byte), and a text in lower case. The code page's
// rules on Windows, the locale's on Linux (each platform's letter_case.cpp).
struct LetterCase {
    size_t (*firstCharacterSize)(const AnsiString& text);
    AnsiString (*lower)(const AnsiString& text);
};

// This platform's.
const LetterCase& SystemLetterCase();

// The default title: the program's file name without folder (after the last
// slash or backslash) and extension, every character after the first in
// lower case.
AnsiString DefaultTitle(const AnsiString& exeName, const LetterCase& letters);
