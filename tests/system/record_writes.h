// The write that the dialog's OK makes, for the profile tests.
#pragma once

#include "IniFiles.h"

#include <gtest/gtest.h>
#include <string>

// True when the record was written; false when it was refused, which must
// be with the program's own message.
inline bool Writes(const std::string& value = "D:\\WIN98", const std::string& key = "path")
{
    try {
        TIniFile("98CD.ini").WriteString("Win98CD", key, value);
        return true;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to write to 98CD.ini");
        return false;
    }
}
