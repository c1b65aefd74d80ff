#include "drive_list.h"

#include "acting_characters.h"
#include "drives/octal_escape.h"
#include "exceptions.h"
#include "path_conversion.h"
#include "unicode.h"

namespace drive_list {
namespace {

// A field as a terminal shows it and a script takes it apart: the octal
// escapes of the mount table, for every byte of a character that acts
// rather than shows (as the drive box escapes it), of a byte that is no
// UTF-8, and of the backslash.
std::string Field(std::string_view text)
{
    std::string field;
    while (!text.empty()) {
        const Utf8Character character = FirstUtf8Character(text);
        const size_t length = character.length > 0 ? character.length : 1;
        const std::string_view bytes = text.substr(0, length);
        if (character.length > 0 && !ActsRatherThanShows(character.code))
            field += octal_escape::Escaped(bytes);
        else
            for (char byte : bytes)
                field += octal_escape::EscapedByte(byte);
        text.remove_prefix(length);
    }
    return field;
}

const char* KindName(DriveType type)
{
    switch (type) {
    case DriveType::Fixed:
        return "fixed";
    case DriveType::Optical:
        return "optical";
    case DriveType::Removable:
        return "removable";
    case DriveType::Network:
        return "network";
    case DriveType::Ram:
        return "ram";
    }
    // Reached only by a value outside the enumerators.
    return "fixed";
}

}  // namespace

std::string Text(const Drives& drives)
{
    std::string text;
    for (const Drive& drive : drives.List()) {
        path_conversion::RequireStoredLetter(drives, drive.letter);
        std::string root;
        try {
            root = Field(drives.HostPath({drive.letter, {}}));
        } catch (const EInOutError&) {
            root = "(no disc)";
        }
        text += std::string{drive.letter, ':', '\t'} + root + '\t' + KindName(drive.type) + '\t' +
                Field(drive.label) + '\n';
    }
    return text;
}

}  // namespace drive_list
