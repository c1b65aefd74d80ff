// Setting one key of a profile text, changing only its line: the edit that
// follows from where the section and key are (key_location.h).
#pragma once

#include "profile/text/key_location.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace profile_text {

// False when a name or the value holds CR, LF or NUL: such text would split
// or cut a line and could never be read back as written.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value);

// One change to a text: at byte `at`, `erase` bytes give way to `insert`.
// Kept apart from the text, so that a large file is written from its old
// bytes and the change without a copy of it in memory.
struct Edit
{
    uint64_t at;
    uint64_t erase;
    std::string insert;

    bool operator==(const Edit&) const = default;
};

// The edit that sets key=value where the location says: the key's value in
// place (the bytes up to its `=` stay; a key with no `=` gets one); a
// missing key after the section's last line that is not blank; a missing
// section at the end. New lines take the text's first line ending (LF for
// a text without one), in the text's encoding. Nullopt when the text's
// encoding cannot hold the value or names (UTF-16LE and no UTF-8).
std::optional<Edit> EditFor(const KeyLocation& location, std::string_view section, std::string_view key,
                            std::string_view value);

// The text with key=value set in the section; nullopt when refused.
std::optional<std::string> WithKey(std::string_view text, std::string_view section, std::string_view key,
                                   std::string_view value);

}  // namespace profile_text
