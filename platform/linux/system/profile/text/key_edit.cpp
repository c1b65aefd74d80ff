#include "profile/text/key_edit.h"

#include "profile/text/key_finder.h"

#include <initializer_list>

namespace profile_text {
namespace {

std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

std::optional<Edit> Inserted(uint64_t at, std::string_view text, Encoding encoding)
{
    std::optional<std::string> bytes = AsBytes(text, encoding);
    if (!bytes)
        return std::nullopt;
    return Edit{at, 0, std::move(*bytes)};
}

}  // namespace

bool IsWritable(std::string_view section, std::string_view key, std::string_view value)
{
    constexpr std::string_view forbidden("\r\n\0", 3);
    for (std::string_view s : {section, key, value})
        if (s.find_first_of(forbidden) != std::string_view::npos)
            return false;
    return true;
}

std::optional<Edit> EditFor(const KeyLocation& location, std::string_view section, std::string_view key,
                            std::string_view value)
{
    const KeyLocation::Text& text = location.text;
    if (location.key && location.key->hasEquals) {
        std::optional<Edit> edit = Inserted(location.key->valueAt, value, text.encoding);
        if (edit)
            edit->erase = location.key->valueEnd - location.key->valueAt;
        return edit;
    }
    if (location.key)
        return Inserted(location.key->valueAt, Joined({"=", value}), text.encoding);

    const std::string_view eol = text.firstEnding.empty() ? "\n" : text.firstEnding;
    if (location.section) {
        const KeyLocation::Section& at = *location.section;
        const std::string_view before = at.newKeyAtLineStart ? "" : eol;
        return Inserted(at.newKeyAt, Joined({before, key, "=", value, eol}), text.encoding);
    }
    const std::string_view before = text.endsAtLineStart ? "" : eol;
    return Inserted(text.end, Joined({before, "[", section, "]", eol, key, "=", value, eol}), text.encoding);
}

std::optional<std::string> WithKey(std::string_view text, std::string_view section, std::string_view key,
                                   std::string_view value)
{
    KeyFinder finder(section, key);
    finder.Feed(text);
    const std::optional<KeyLocation> location = finder.Finish();
    const std::optional<Edit> edit = location ? EditFor(*location, section, key, value) : std::nullopt;
    if (!edit)
        return std::nullopt;
    std::string result;
    result.reserve(text.size() - edit->erase + edit->insert.size());
    result.append(text.substr(0, edit->at)).append(edit->insert).append(text.substr(edit->at + edit->erase));
    return result;
}

}  // namespace profile_text
