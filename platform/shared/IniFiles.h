// The initialization-file object of the class library.
#pragma once

#include "exceptions.h"

class TIniFile
{
public:
    // Remembers the name; opens and writes nothing.
    explicit TIniFile(AnsiString fileName) : fileName_(std::move(fileName)) {}

    const AnsiString& FileName() const { return fileName_; }

    // Raises Exception "Unable to write to <file name>" when the write fails,
    // also when it did not reach the disk (a full disk cut the file short).
    void WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value);

private:
    AnsiString fileName_;
};
