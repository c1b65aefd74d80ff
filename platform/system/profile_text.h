// Setting one key of an initialization file's text, changing only its line.
#pragma once

#include <string>
#include <string_view>

namespace profile_text {

// False when a name or the value holds CR, LF or NUL: such text would split
// or cut a line and could never be read back as written.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value);

// The text with key=value in the section: the first matching section's first
// matching key is replaced in place; a missing key goes after the section's
// last key; a missing section is appended. Names match ignoring ASCII case and
// surrounding blanks. Every other byte is kept, and new lines take the line
// ending the text already uses (LF for a text without one).
std::string WithKey(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value);

}  // namespace profile_text
