// Reading one key of a profile text: the value that stands where the
// section and key are (key_location.h), found as the writer finds them.
#pragma once

#include "profile/text/key_location.h"

#include <optional>
#include <string>
#include <string_view>

namespace profile_text {

// Where the stored value's bytes lie: from `at`, `length` of them.
struct StoredBytes
{
    uint64_t at;
    uint64_t length;
};

// None when the section or the key is missing, or the key line has no `=`.
std::optional<StoredBytes> StoredValueAt(const KeyLocation& location);

// The stored bytes as the caller's text (UTF-8 from a UTF-16LE text),
// without the blanks around them.
std::string StoredValue(std::string_view bytes, Encoding encoding);

// The value of the first matching section's first matching key; nullopt
// when the section or key is missing. Names match ignoring ASCII case and
// surrounding blanks.
std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace profile_text
