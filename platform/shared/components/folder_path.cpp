/*
 * Turns folder text into a drive and a list of names and back again. Parse settles the starting
 * folder first, then adds or drops one name per piece of text; ToString joins the result with
 * backslashes. The two checks at the end look at bytes alone and touch no disk.
 */
#include "folder_path.h"

#include <algorithm>

std::string FolderPath::ToString() const
{
    std::string text{drive, ':'};
    if (names.empty())
        return text + "\\";
    for (const std::string& name : names)
        text += "\\" + name;
    return text;
}

FolderPath FolderPath::Child(const std::string& name) const
{
    FolderPath child = *this;
    child.names.push_back(name);
    return child;
}

std::optional<FolderPath> FolderPath::Parse(std::string_view text, const FolderPath& relativeTo)
{
    FolderPath path = relativeTo;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = NormalDriveLetter(text[0]);
        if (letter < 'A' || letter > 'Z')
            return std::nullopt;
        // Names begin empty even without a slash after the colon, so "D:A" gives D:\A whatever
        // relativeTo holds.
        path = FolderPath{letter, {}};
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '\\' || text[0] == '/')) {
        path.names.clear();
    }
    while (!text.empty()) {
        size_t separator = text.find_first_of("\\/");
        std::string_view name = text.substr(0, separator);
        text.remove_prefix(separator == std::string_view::npos ? text.size() : separator + 1);
        // Doubled and trailing slashes yield empty names, so "C:\A\\B\" has just A and B.
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (!path.names.empty())
                path.names.pop_back();
            continue;
        }
        path.names.emplace_back(name);
    }
    return path;
}

bool HoldsControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass for one below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool IsRepresentableName(std::string_view name)
{
    return name.find('\\') == std::string_view::npos && !HoldsControlCharacter(name) && !name.ends_with(' ') &&
           !name.ends_with('.');
}
