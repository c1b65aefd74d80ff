#include "IniFiles.h"

#include "win32.h"

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
    // A bare name is the file of that name in the Windows directory.
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
        throw Exception("Unable to write to " + fileName_);
}
