// win98cd-path: converts between the dialog's folder paths and host paths,
// so that the script that started the dialog can open what it recorded.
#include "drive_list.h"
#include "drives.h"
#include "path_conversion.h"
#include "record.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: win98cd-path -u FOLDER-PATH\n"
    "       win98cd-path -w HOST-PATH\n"
    "       win98cd-path --record | --record-id | --list\n"
    "Converts between the folder paths of win98cd (D:\\WIN98) and host paths\n"
    "(/media/cdrom/WIN98), with the drive letters that the dialog shows.\n"
    "\n"
    "  -u FOLDER-PATH  print the host folder of a folder path (letter and names\n"
    "                  in any case, \\ or /)\n"
    "  -w HOST-PATH    print the folder path of a host folder\n"
    "  --record        print the host folder that win98cd recorded in 98CD.ini,\n"
    "                  if it holds precopy2.cab\n"
    "  --record-id     print a word that changes each time win98cd records a\n"
    "                  folder (OK), and only then\n"
    "  --list          print the drives, one a line, with tabs between: letter,\n"
    "                  host folder of its root or (no disc), kind, label\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Exit status: 0 when it printed what was asked; 1 when there is no such\n"
    "drive, no disc, no record, no such folder, or the recorded folder does not\n"
    "hold precopy2.cab; 2 for a usage error.\n";

int UsageError(std::string_view problem)
{
    std::cerr << "win98cd-path: " << problem << " (see win98cd-path --help)\n";
    return 2;
}

// What the option prints; throws ConversionError when it cannot.
std::string Answer(std::string_view option, const char* path)
{
    if (option == "--record-id")
        return record::Identity() + "\n";
    const Drives& drives = Drives::Instance();
    if (option == "-u")
        return path_conversion::ToHostPath(drives, path) + "\n";
    if (option == "-w")
        return path_conversion::ToFolderPath(drives, path) + "\n";
    if (option == "--list")
        return drive_list::Text(drives);
    return record::RecordedHostPath(drives) + "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::string_view option = argc > 1 ? argv[1] : "";
    if (option == "-h")
        option = "--help";
    const bool takesPath = option == "-u" || option == "-w";
    const bool known = takesPath || option == "--record" || option == "--record-id" || option == "--list" ||
                       option == "--help" || option == "--version";
    const int expected = takesPath ? 3 : 2;
    if (argc == 1)
        return UsageError("no option given");
    if (!known)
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
        std::cout << Answer(option, takesPath ? argv[2] : nullptr);
    } catch (const ConversionError& error) {
        std::cerr << "win98cd-path: " << error.what() << '\n';
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
