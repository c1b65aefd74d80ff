/*
 * Turns the arguments into one request, or the reason they are wrong, and words the lines the
 * command prints. Read itself neither prints nor exits: a caller looks at usageError first, since
 * option can be set even when the line is refused.
 */
#include "command_line.h"

#include <algorithm>

namespace command_line {
namespace {

constexpr std::string_view kCommand = "win98cd-path";

}  // namespace

Request Read(int argc, char** argv, std::span<const Option> options)
{
    Request request;
    if (argc < 2) {
        request.usageError = "no option given";
        return request;
    }
    request.option = argv[1];
    if (request.option == "-h")
        request.option = "--help";
    const auto given = std::find_if(options.begin(), options.end(),
                                    [&](const Option& option) { return option.name == request.option; });
    if (given == options.end() && request.option != "--help" && request.option != "--version") {
        request.usageError = "unknown option " + std::string(request.option);
        return request;
    }
    const bool takesPath = given != options.end() && given->takesPath;
    // The program's name counts: 3 for an option with its path, 2 for one alone, so argv[expected]
    // is the first argument too many.
    const int expected = takesPath ? 3 : 2;
    // The count is tested first, so argv[2] is read only where it exists; an empty path is refused
    // like a missing one.
    if (argc < expected || (takesPath && *argv[2] == '\0'))
        request.usageError = std::string(request.option) + " needs a path";
    else if (argc > expected)
        request.usageError = "unexpected argument " + std::string(argv[expected]);
    else if (takesPath)
        request.path = argv[2];
    return request;
}

std::string VersionText(std::string_view version)
{
    return std::string(kCommand) + " " + std::string(version) + "\n";
}

std::string FailureText(std::string_view problem)
{
    return std::string(kCommand) + ": " + std::string(problem) + "\n";
}

std::string UsageErrorText(std::string_view problem)
{
    return FailureText(std::string(problem) + " (see " + std::string(kCommand) + " --help)");
}

}  // namespace command_line
