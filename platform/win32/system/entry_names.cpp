/*
 * Picks the first of an entry's two names that survives in the code page, the long one before the
 * short: wide names are tested by converting them there and back, 8-bit ones by looking for the
 * default character.
 */
#include "entry_names.h"

#include "win32.h"

#include <algorithm>

std::optional<std::string> AnsiSpelling(std::wstring_view name)
{
    if (name.empty())
        return std::nullopt;
    const int length = static_cast<int>(name.size());
    // Measures only; with an explicit length the count includes no closing NUL.
    const int size = WideCharToMultiByte(CP_ACP, 0, name.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string ansi(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, name.data(), length, ansi.data(), size, nullptr, nullptr);
    const int backSize = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring back(static_cast<size_t>(std::max(backSize, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, back.data(), backSize);
    if (back != name)
        return std::nullopt;
    return ansi;
}

std::optional<std::string> ShownName(std::wstring_view longName, std::wstring_view shortName)
{
    if (std::optional<std::string> spelt = AnsiSpelling(longName))
        return spelt;
    return AnsiSpelling(shortName);
}

std::optional<std::string> ShownName(std::string_view longName, std::string_view shortName, char defaultCharacter)
{
    // With '?' as the default character, "a?.txt" and "A1B2~1.TXT" give the second; with an empty
    // short name they give none.
    for (std::string_view name : {longName, shortName})
        if (!name.empty() && name.find(defaultCharacter) == std::string_view::npos)
            return std::string(name);
    return std::nullopt;
}
