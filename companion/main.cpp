// win98cd-path: converts between the dialog's folder paths and host paths,
// so that the script that started the dialog can open what it recorded.
#include "drives.h"
#include "path_conversion.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: win98cd-path -u FOLDER-PATH\n"
    "       win98cd-path -w HOST-PATH\n"
    "       win98cd-path --record\n"
    "Converts between the folder paths of win98cd (D:\\WIN98) and host paths\n"
    "(/media/cdrom/WIN98), with the drive letters that the dialog shows.\n"
    "\n"
    "  -u FOLDER-PATH  print the host folder of a folder path\n"
    "  -w HOST-PATH    print the folder path of a host folder\n"
    "  --record        print the host folder that win98cd recorded in 98CD.ini\n"
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Exit status: 0 when the folder was printed; 1 when there is no such drive,\n"
    "no disc, no record or no such folder; 2 for a usage error.\n";

int UsageError(std::string_view problem)
{
    std::cerr << "win98cd-path: " << problem << " (see win98cd-path --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view option = argc > 1 ? argv[1] : "";
    const bool takesPath = option == "-u" || option == "-w";
    const int expected = takesPath ? 3 : 2;
    if (argc == 1)
        return UsageError("no option given");
    if (!takesPath && option != "--record" && option != "--help" && option != "--version")
        return UsageError("unknown option " + std::string(option));
    if (argc < expected || (takesPath && *argv[2] == '\0'))
        return UsageError(std::string(option) + " needs a path");
    if (argc > expected)
        return UsageError("unexpected argument " + std::string(argv[expected]));

    if (option == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (option == "--version") {
        std::cout << "win98cd-path " WIN98CD_VERSION "\n";
        return 0;
    }
    try {
        const Drives& drives = Drives::Instance();
        std::string result = option == "-u"   ? path_conversion::ToHostPath(drives, argv[2])
                             : option == "-w" ? path_conversion::ToFolderPath(drives, argv[2])
                                              : path_conversion::RecordedHostPath(drives);
        std::cout << result << '\n';
    } catch (const ConversionError& error) {
        std::cerr << "win98cd-path: " << error.what() << '\n';
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
