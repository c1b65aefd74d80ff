/*
 * Runs a whole text through the finder in one piece, then cuts out the value's bytes by the
 * offsets found.
 */
#include "profile/text/key_value.h"

#include "profile/text/key_finder.h"

namespace profile_text {

std::optional<StoredBytes> StoredValueAt(const KeyLocation& location)
{
    // `key=` gives a length of 0, an empty value; a bare `key` gives none.
    if (!location.key || !location.key->hasEquals)
        return std::nullopt;
    return StoredBytes{location.key->valueAt, location.key->valueEnd - location.key->valueAt};
}

std::string StoredValue(std::string_view bytes, Encoding encoding)
{
    // Trimmed only after the conversion: in UTF-16LE a blank is two bytes, which a bytewise trim
    // would split.
    return std::string(WithoutBlanks(AsCallersText(bytes, encoding)));
}

std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key)
{
    KeyFinder finder(section, key);
    finder.Feed(text);
    const std::optional<KeyLocation> location = finder.Finish();
    const std::optional<StoredBytes> stored = location ? StoredValueAt(*location) : std::nullopt;
    if (!stored)
        return std::nullopt;
    return StoredValue(text.substr(stored->at, stored->length), location->text.encoding);
}

}  // namespace profile_text
