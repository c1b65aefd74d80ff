// win98cd-path: converts between the dialog's folder paths and host paths,
// so that the script that started the dialog can open what it recorded.
#include "command_line.h"
#include "drive_list.h"
#include "drives.h"
#include "path_conversion.h"
#include "record.h"
#include "shown_text.h"

#include <cerrno>
#include <cstring>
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
    "drive, no disc, no record, no such folder, the recorded folder does not\n"
    "hold precopy2.cab, a drive's letter could not be kept for it, or the\n"
    "answer could not be written; 2 for a usage error.\n";

constexpr command_line::Option kOptions[] = {
    {"-u", true}, {"-w", true}, {"--record"}, {"--record-id"}, {"--list"},
};

constexpr auto kTerminal = shown_text::Terminal::Utf8;

std::string FolderLine(const std::string& folder)
{
    return shown_text::FolderLine(folder, kTerminal);
}

int Failure(std::string_view problem)
{
    std::cerr << command_line::FailureText(shown_text::Escaped(problem, kTerminal));
    return 1;
}

// What the option prints; throws ConversionError when it cannot.
std::string Answer(std::string_view option, const char* path)
{
    if (option == "--record-id")
        return record::Identity() + "\n";
    // No window waits on this process: it may wait a moment for another
    // that is storing letters, rather than answer with letters not stored;
    // it may wait for a disc image's name too, and starts no thread.
    HostTables tables = HostTables::FromHost(ImageLabels::Reading::WhenAsked);
    tables.letterLockWait = LockWait::Briefly;
    const Drives drives(std::move(tables));
    if (option == "-u")
        return FolderLine(path_conversion::ToHostPath(drives, path));
    if (option == "-w")
        return FolderLine(path_conversion::ToFolderPath(drives, path));
    if (option == "--list")
        return drive_list::Text(drives);
    return FolderLine(record::RecordedHostPath(drives));
}

// Prints what was asked; a write that fails (a full disc, a closed pipe)
// fails the command, and says so.
int Printed(std::string_view text)
{
    if (std::cout << text << std::flush)
        return 0;
    return Failure(std::string("cannot write to standard output: ") + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv)
{
    const command_line::Request request = command_line::Read(argc, argv, kOptions);
    if (!request.usageError.empty()) {
        std::cerr << command_line::UsageErrorText(shown_text::Escaped(request.usageError, kTerminal));
        return 2;
    }
    if (request.option == "--help")
        return Printed(kUsage);
    if (request.option == "--version")
        return Printed(command_line::VersionText(WIN98CD_VERSION));
    std::string answer;
    try {
        answer = Answer(request.option, request.path);
    } catch (const ConversionError& error) {
        return Failure(error.Message());
    }
    return Printed(answer);
}
