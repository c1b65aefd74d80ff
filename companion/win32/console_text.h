// Text in the system's code page as the console reads it: cmd's for /f and
// PowerShell take a program's output in the console's code page (the OEM
// one unless chcp changed it), where every letter past ASCII has another
// byte than in the system's.
#pragma once

#include <string>

namespace console_text {

// The text in the console's output code page; `exact` false when a
// character has no place there and was written as the code page's stand-in.
// Without a console, the text as it is.
std::string ForConsole(const std::string& text, bool& exact);

}  // namespace console_text
