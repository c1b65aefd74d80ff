#pragma once

#include <string>
#include <string_view>

// ASCII case folding. The platform's names (sections, keys, file masks, drive
// letters) fold only A-Z; the C locale functions would fold more under
// another locale, so they are not used for names.
namespace ascii_case {

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

constexpr char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

inline std::string Lower(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = Lower(c);
    return lowered;
}

inline std::string Upper(std::string_view text)
{
    std::string raised(text);
    for (char& c : raised)
        c = Upper(c);
    return raised;
}

constexpr bool Equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

}  // namespace ascii_case
