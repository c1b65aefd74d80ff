// Bytes that would break a line or a field of a line (a backslash, and every
// control byte: tab, line feed, carriage return) written as \ooo in octal,
// as the kernel writes them in its mount table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace octal_escape {

std::string Escaped(std::string_view text);
// One byte as \ooo, whatever it is.
std::string EscapedByte(char byte);

// The text that Escaped wrote; nullopt for one it cannot have written (a
// control byte as it is, a backslash without three octal digits).
std::optional<std::string> Unescaped(std::string_view text);

}  // namespace octal_escape
