#include "IniFiles.h"

#include "drives.h"
#include "profile/writer.h"

namespace {

// A folder path names its drive by a letter of this process's drives. It is
// written only while the stored table holds that letter for that drive, so
// that whoever reads the record later finds the drive it named; a process
// that has given no letters has none to check.
bool LetterIsKept(const AnsiString& value)
{
    const Drives* drives = Drives::Made();
    const char letter = value.empty() ? 0 : NormalDriveLetter(value[0]);
    const bool namesDrive = value.size() >= 2 && value[1] == ':' && letter >= 'A' && letter <= 'Z';
    return !drives || !namesDrive || drives->KeepLetter(letter);
}

}  // namespace

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
    if (!LetterIsKept(value) || !WritePrivateProfileStringA(section, ident, value, fileName_))
        throw Exception("Unable to write to " + fileName_);
}
