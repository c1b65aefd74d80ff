// The texts the application object shows: its default title and the
// exception display's message.
#pragma once

#include "exceptions.h"

// The text of the exception display: a full stop is added when the
// message's last character sorts after it.
AnsiString ExceptionDisplayText(const AnsiString& message);

// The default title: the program's file name without folder (after the last
// slash or backslash) and extension, every character after the first in
// lower case.
AnsiString DefaultTitle(const AnsiString& exeName);
