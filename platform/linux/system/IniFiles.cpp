/*
 * Writes a string to the profile file and turns a failed write into an Exception.
 */
#include "IniFiles.h"

#include "profile.h"

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
    if (!WritePrivateProfileStringA(section, ident, value, fileName_))
        throw Exception("Unable to write to " + fileName_);
}
