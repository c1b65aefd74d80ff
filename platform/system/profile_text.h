// Setting one key of an initialization file's text, changing only its line.
#pragma once

#include <string>
#include <string_view>

namespace profile_text {

// False when a name or the value holds CR, LF or NUL: such text would split
// or cut a line and could never be read back as written.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value);

// One change to a text: at offset `at`, `erase` bytes give way to `insert`.
// Kept apart from the text, so that a large file is written from its old
// bytes and the change without a second copy of it.
struct Edit
{
    size_t at;
    size_t erase;
    std::string insert;

    bool ChangesNothing(std::string_view text) const { return text.substr(at, erase) == insert; }
    std::string AppliedTo(std::string_view text) const;
};

// The edit that sets key=value in the section: the first matching section's
// first matching key gets the value in place; a missing key goes after the
// section's last key; a missing section is appended. Names match ignoring
// ASCII case and surrounding blanks. Every other byte is kept, and new lines
// take the line ending the text already uses (LF for a text without one).
Edit KeyEdit(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// The text with that edit made.
std::string WithKey(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value);

}  // namespace profile_text
