// The writes that the profile tests make: the one of the dialog's OK, the
// same asked why it was refused, and the one of another process.
#pragma once

#include "IniFiles.h"
#include "profile/writer.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// Why the same write is refused; nullopt when it is not.
inline std::optional<outcome::Failure> WhyRefused(const std::string& value = "D:\\WIN98")
{
    const outcome::Result<void> written = WriteProfileKey("Win98CD", "path", value, "98CD.ini");
    if (written)
        return std::nullopt;
    return written.failure();
}

namespace outcome {

inline void PrintTo(const Failure& failure, std::ostream* os)
{
    *os << failure.Text();
    if (failure.rule())
        *os << ", refused by rule " << static_cast<int>(*failure.rule());
}

}  // namespace outcome

// The record_key helper: 0 when it wrote, 1 when the write was refused.
inline std::vector<std::string> RecordKey(const std::string& file, const std::string& value)
{
    return {RECORD_KEY, file, "Win98CD", "path", value};
}
