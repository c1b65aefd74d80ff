/*
 * Lists the drive letters first, then asks one drive at a time for its kind, which decides whether
 * its volume is read for a label.
 */
#include "drives.h"

#include "folder_path.h"
#include "win32.h"

namespace {

DriveType TypeOf(UINT systemType)
{
    switch (systemType) {
    case DRIVE_REMOVABLE: return DriveType::Removable;
    case DRIVE_CDROM: return DriveType::Optical;
    case DRIVE_REMOTE: return DriveType::Network;
    case DRIVE_RAMDISK: return DriveType::Ram;
    // Takes in hard disks, and also a kind the system cannot tell or a root that is not there.
    default: return DriveType::Fixed;
    }
}

std::string LabelOf(const char* root)
{
    char label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return label;
}

}  // namespace

std::vector<char> SystemDriveLetters()
{
    char roots[26 * 4 + 1] = {};
    const DWORD length = GetLogicalDriveStringsA(sizeof roots - 1, roots);
    std::vector<char> letters;
    // All 26 drives give 104, which still fits the 105 bytes; a larger length is the room needed,
    // and the buffer then holds no list.
    if (length == 0 || length >= sizeof roots)
        return letters;
    for (const char* root = roots; *root; root += lstrlenA(root) + 1) {
        const char letter = NormalDriveLetter(root[0]);
        if (letter >= 'A' && letter <= 'Z')
            letters.push_back(letter);
    }
    return letters;
}

Drive SystemDrive(char letter)
{
    const char root[] = {letter, ':', '\\', '\0'};
    const DriveType type = TypeOf(GetDriveTypeA(root));
    return {letter, type, type == DriveType::Removable ? std::string() : LabelOf(root)};
}
