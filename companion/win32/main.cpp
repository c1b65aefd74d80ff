// win98cd-path.exe: prints the folder that the dialog recorded, for the
// batch file or PowerShell script that started it. It reads the record
// through the system's profile service, as the dialog writes it: a
// program of the same kind (no execution level) sees the same Windows
// directory, the user's virtual store included, which cmd.exe, PowerShell
// and every 64-bit program do not.
#include "command_line.h"
#include "console_text.h"
#include "conversion_error.h"
#include "record.h"
#include "shown_text.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: win98cd-path --record | --forget\n"
    "Reads what win98cd recorded in 98CD.ini, through the system's profile\n"
    "service as win98cd writes it, so from the same place: the Windows\n"
    "directory, or the user's virtual store where Windows puts it there.\n"
    "\n"
    "  --record    print the folder that win98cd recorded (D:\\WIN98), if it\n"
    "              still holds precopy2.cab\n"
    "  --forget    remove the record, so that a record found afterwards is one\n"
    "              that win98cd's OK wrote, and Cancel leaves none\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Exit status: 0 when it printed what was asked or removed the record; 1\n"
    "when there is no record, the recorded folder cannot be read or does not\n"
    "hold precopy2.cab, or the record cannot be removed; 2 for a usage error.\n";

constexpr command_line::Option kOptions[] = {{"--record"}, {"--forget"}};

constexpr auto kTerminal = shown_text::Terminal::CodePage;

// A message as the console shows it: a character that it has no place for
// becomes its stand-in.
std::string Shown(std::string_view problem)
{
    bool exact = true;
    return console_text::ForConsole(shown_text::Escaped(problem, kTerminal), exact);
}

int Failure(std::string_view problem)
{
    std::fputs(command_line::FailureText(Shown(problem)).c_str(), stderr);
    return 1;
}

// The folder as the one line that a script takes back: refused when the
// console would give the script another name.
std::string FolderLine(const std::string& folder)
{
    bool exact = true;
    std::string line = console_text::ForConsole(shown_text::FolderLine(folder, kTerminal), exact);
    if (!exact)
        throw ConversionError(folder + ": holds a character that the console's code page cannot show");
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    const command_line::Request request = command_line::Read(argc, argv, kOptions);
    if (!request.usageError.empty()) {
        std::fputs(command_line::UsageErrorText(Shown(request.usageError)).c_str(), stderr);
        return 2;
    }
    std::string output;
    try {
        if (request.option == "--help")
            output = kUsage;
        else if (request.option == "--version")
            output = command_line::VersionText(WIN98CD_VERSION);
        else if (request.option == "--forget")
            record::Forget();
        else
            output = FolderLine(record::RecordedFolder());
    } catch (const ConversionError& error) {
        return Failure(error.Message());
    }
    if (std::fputs(output.c_str(), stdout) == EOF || std::fflush(stdout) != 0)
        return Failure("cannot write to standard output");
    return 0;
}
