// The profile rules as one table of cases, run through the system's own
// profile service under Wine (tests/win32) and through the Linux writer and
// reader (tests/system): a file's bytes, the key written into it, what
// reading the key gave before, and the file's bytes after. The bytes are the
// platform's; where the Linux writer does otherwise on purpose, the row says
// what it writes instead, and why.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProfileCase
{
    const char* name;
    std::string before;  // the file's bytes before the write
    const char* section;
    const char* key;
    const char* value;
    std::optional<std::string> read;  // the key's value in `before`; nullopt: none
    std::string after;                // the file's bytes after the write

    struct Departure
    {
        std::optional<std::string> after;  // nullopt: the write is refused, the file kept
        const char* why;
    };
    std::optional<Departure> onLinux = std::nullopt;
};

const std::vector<ProfileCase>& ProfileCases();

// What each platform's tests give: whether their service is the system's
// own, and the case run through it, in a file of the test's own.
extern const bool kTheSystemsOwnService;
// The file's bytes after the write; nullopt when the service refused it.
std::optional<std::string> WrittenByTheService(const ProfileCase& c);
// The key's value in `before` as the service reads it; nullopt: none.
std::optional<std::string> ReadByTheService(const ProfileCase& c);
