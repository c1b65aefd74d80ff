// The profile rules' table through the Linux writer and reader, each row in a
// file of its own.
#include "profile/reader.h"
#include "profile/writer.h"
#include "profile_cases.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

const bool kTheSystemsOwnService = false;

std::optional<std::string> WrittenByTheService(const ProfileCase& c)
{
    TempDir dir;
    const std::string file = dir / "98CD.ini";
    WriteFile(file, c.before);
    if (!WritePrivateProfileStringA(c.section, c.key, c.value, file)) {
        EXPECT_EQ(ReadFile(file), c.before) << "the refused write changed the file";
        return std::nullopt;
    }
    return ReadFile(file);
}

std::optional<std::string> ReadByTheService(const ProfileCase& c)
{
    TempDir dir;
    const std::string file = dir / "98CD.ini";
    WriteFile(file, c.before);
    return GetPrivateProfileValue(c.section, c.key, file).value;
}
