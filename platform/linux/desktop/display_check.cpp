#include "display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt takes its options with one dash or two.
bool ChoosesPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == "-platform" || arg == "-display")
            return true;
    }
    return false;
}

}  // namespace

bool ReportedNoDisplay(int argc, char** argv)
{
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") || ChoosesPlatform(argc, argv))
        return false;
    // Named as the program was started, as commands name themselves.
    const std::string_view program = argc > 0 ? argv[0] : "";
    const std::string_view name = program.substr(program.rfind('/') + 1);
    std::fprintf(stderr, "%.*s: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                 static_cast<int>(name.size()), name.data());
    return true;
}
