// The companion command's command line, the same on every platform: one
// option, then a path for an option that takes one; and what it says when
// the line is wrong (status 2) or a request fails (status 1).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace command_line {

struct Option
{
    std::string_view name;
    bool takesPath = false;
};

struct Request
{
    std::string_view option;     // "--help" for -h too
    const char* path = nullptr;  // for an option that takes a path
    std::string usageError;      // why the line is wrong, or empty
};

// Reads the line against the command's options; -h, --help and --version
// are known beside them.
Request Read(int argc, char** argv, std::span<const Option> options);

// What --version prints: "win98cd-path 1.0.0" and a line end.
std::string VersionText(std::string_view version);

// A failed request's line for standard error, "win98cd-path: PROBLEM";
// the status is 1.
std::string FailureText(std::string_view problem);
// A usage error's, with a pointer to --help; the status is 2.
std::string UsageErrorText(std::string_view problem);

}  // namespace command_line
