#include "drive_list.h"

#include "exceptions.h"
#include "octal_escape.h"
#include "path_conversion.h"

namespace drive_list {
namespace {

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
            root = octal_escape::Escaped(drives.HostPath({drive.letter, {}}));
        } catch (const EInOutError&) {
            root = "(no disc)";
        }
        text += std::string{drive.letter, ':', '\t'} + root + '\t' + KindName(drive.type) + '\t' +
                octal_escape::Escaped(drive.label) + '\n';
    }
    return text;
}

}  // namespace drive_list
