#include "IniFiles.h"

#include "win32.h"

namespace {

// Whether the service now reads the key as the value: the value it reads,
// into room for one character more, so that a longer value shows too. (A
// value with blanks or quotes around it, which the reader drops, would not
// read back; no folder path has them.)
bool ReadsBack(const AnsiString& section, const AnsiString& ident, const AnsiString& value, const AnsiString& file)
{
    AnsiString read(value.size() + 2, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), ident.c_str(), "", read.data(),
                                                  static_cast<DWORD>(read.size()), file.c_str());
    return read.compare(0, length, value) == 0 && length == value.size();
}

}  // namespace

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
    // A bare name is the file of that name in the Windows directory.
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
        throw Exception("Unable to write to " + fileName_);
    // The service reports a write as done that a full disk cut short. Its
    // cache flushed (all three NULL), it reads the file itself: a key that
    // does not read back was not written. What the flush returns tells
    // nothing: the systems differ.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName_.c_str());
    if (!ReadsBack(section, ident, value, fileName_))
        throw Exception("Unable to write to " + fileName_);
}
