// A folder as the program names it: drive letter, colon, backslashed names.
#pragma once

#include "ascii_case.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A drive letter as folder paths and the drives keep it: upper case,
// whichever case it was given in.
constexpr char NormalDriveLetter(char letter)
{
    return ascii_case::Upper(letter);
}

// A drive letter as the drive box and the folder list's root row show it.
constexpr char ShownDriveLetter(char letter)
{
    return ascii_case::Lower(letter);
}

struct FolderPath
{
    char drive = 'C';                // upper case
    std::vector<std::string> names;  // from the root down, none for the root

    // "D:\WIN98", or "C:\" for a root.
    std::string ToString() const;
    FolderPath Child(const std::string& name) const;

    // Parses "X:\a\b" (any case, either slash, "." and ".." resolved
    // lexically, ".." at a root staying there). A text without a drive is
    // taken relative to the given folder, one starting with a slash relative
    // to that folder's root. Empty for an invalid drive letter.
    static std::optional<FolderPath> Parse(std::string_view text, const FolderPath& relativeTo);

    bool operator==(const FolderPath&) const = default;
};

// Whether the text holds an ASCII control character (bytes 0 to 31 and
// 127): no folder path that the record or a script can carry holds one.
bool HoldsControlCharacter(std::string_view text);

// Whether a host folder name can stand in a folder path and come back from
// the record as the same name: no backslash, no control character, and no
// space or dot at its end, which the platform drops from names (and the
// record's reader from the end of the value).
bool IsRepresentableName(std::string_view name);
