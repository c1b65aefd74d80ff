// win98cd-path: converts between the dialog's folder paths and host paths,
// so that the script that started the dialog can open what it recorded.
#include "acting_characters.h"
#include "drive_list.h"
#include "drives.h"
#include "folder_path.h"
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

// A message as a terminal may show it: characters that act rather than
// show (controls, direction overrides) and bytes that are not UTF-8 (which a
// terminal in another encoding could take as C1 controls) become \xHH, so
// that a name cannot act on the terminal.
std::string Escaped(std::string_view text)
{
    std::string shown;
    while (!text.empty()) {
        const Utf8Character character = FirstUtf8Character(text);
        if (character.length > 0 && !ActsRatherThanShows(character.code)) {
            shown += text.substr(0, character.length);
            text.remove_prefix(character.length);
            continue;
        }
        constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(text.front());
        shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        text.remove_prefix(1);
    }
    return shown;
}

int Failure(std::string_view problem, int status)
{
    std::cerr << "win98cd-path: " << Escaped(problem) << '\n';
    return status;
}

int UsageError(std::string_view problem)
{
    return Failure(std::string(problem) + " (see win98cd-path --help)", 2);
}

// A folder as the one line that a script takes: a NUL would cut it short in
// $(...) to a folder that was never checked, a line end would split it.
std::string FolderLine(const std::string& folder)
{
    // Escaped here already: a message ends at its first NUL.
    if (HoldsControlCharacter(folder))
        throw ConversionError(Escaped(folder) + ": holds a control character");
    return folder + "\n";
}

// What the option prints; throws ConversionError when it cannot.
std::string Answer(std::string_view option, const char* path)
{
    if (option == "--record-id")
        return record::Identity() + "\n";
    // A command may wait for a disc image's name; it starts no thread.
    const Drives drives(HostTables::FromHost(ImageLabels::Reading::WhenAsked));
    if (option == "-u")
        return FolderLine(path_conversion::ToHostPath(drives, path));
    if (option == "-w")
        return FolderLine(path_conversion::ToFolderPath(drives, path));
    if (option == "--list")
        return drive_list::Text(drives);
    return FolderLine(record::RecordedHostPath(drives));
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
        return Failure(error.what(), 1);
    }
    return std::cout.flush() ? 0 : 1;
}
