#include "profile/text/key_value.h"

#include "profile/text/key_finder.h"

namespace profile_text {

std::optional<StoredBytes> StoredValueAt(const KeyLocation& location)
{
    if (!location.key || !location.key->hasEquals)
        return std::nullopt;
    return StoredBytes{location.key->valueAt, location.key->valueEnd - location.key->valueAt};
}

std::string StoredValue(std::string_view bytes, Encoding encoding)
{
    const std::string value = AsCallersText(bytes, encoding);
    std::string_view trimmed = value;
    while (!trimmed.empty() && IsBlank(static_cast<unsigned char>(trimmed.front())))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsBlank(static_cast<unsigned char>(trimmed.back())))
        trimmed.remove_suffix(1);
    return std::string(trimmed);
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
