// Text that the companion command prints: a message as a terminal may show
// it, a folder as the one line that a script takes back.
#pragma once

#include <string>
#include <string_view>

namespace shown_text {

// How the terminal reads the bytes: as UTF-8 (Linux), or in the system's
// code page, where each byte from 0x80 up is a character (Windows).
enum class Terminal { Utf8, CodePage };

// Control characters, and on a UTF-8 terminal every character that acts
// rather than shows (C1 controls, direction marks and overrides) and bytes
// that are not UTF-8 (which a terminal in another encoding could take as C1
// controls), become \xHH, so that a name cannot act on the terminal.
std::string Escaped(std::string_view text, Terminal terminal);

// The folder and a line end. Refused (ConversionError) when it holds a
// control character: a NUL would cut it short in $(...) to a folder that was
// never checked, a line end would split it.
std::string FolderLine(const std::string& folder, Terminal terminal);

}  // namespace shown_text
