// The companion command's line and texts, the same on Linux and Windows
// (built by both toolchains).
#include "command_line.h"
#include "conversion_error.h"
#include "exceptions.h"
#include "record_rule.h"
#include "shown_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr command_line::Option kOptions[] = {{"-u", true}, {"--record"}};

struct LineRow
{
    const char* name;
    std::vector<const char*> arguments;  // after the command's name
    const char* option;
    const char* path;  // or nullptr
    const char* usageError;
};

// CTest names each row's test by what GoogleTest prints of it.
void PrintTo(const LineRow& row, std::ostream* out)
{
    *out << row.name;
}

class CommandLine : public testing::TestWithParam<LineRow>
{
};

TEST_P(CommandLine, ReadsOneOptionAndItsPath)
{
    const LineRow& row = GetParam();
    std::vector<char*> argv{const_cast<char*>("win98cd-path")};
    for (const char* argument : row.arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    const command_line::Request request = command_line::Read(static_cast<int>(argv.size()) - 1, argv.data(), kOptions);
    EXPECT_EQ(request.usageError, row.usageError);
    if (!*row.usageError) {
        EXPECT_EQ(request.option, row.option);
        EXPECT_EQ(request.path ? std::string(request.path) : "(none)", row.path ? row.path : "(none)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLine,
    testing::Values(LineRow{"Option", {"--record"}, "--record", nullptr, ""},
                    LineRow{"OptionWithPath", {"-u", "D:\\WIN98"}, "-u", "D:\\WIN98", ""},
                    LineRow{"ShortHelp", {"-h"}, "--help", nullptr, ""},
                    LineRow{"Version", {"--version"}, "--version", nullptr, ""},
                    LineRow{"Nothing", {}, "", nullptr, "no option given"},
                    LineRow{"Unknown", {"-x"}, "", nullptr, "unknown option -x"},
                    LineRow{"APathForAnOption", {"C:\\"}, "", nullptr, "unknown option C:\\"},
                    LineRow{"MissingPath", {"-u"}, "", nullptr, "-u needs a path"},
                    LineRow{"EmptyPath", {"-u", ""}, "", nullptr, "-u needs a path"},
                    LineRow{"ExtraArgument", {"--record", "-u"}, "", nullptr, "unexpected argument -u"},
                    LineRow{"ExtraAfterPath", {"-u", "a", "b"}, "", nullptr, "unexpected argument b"},
                    LineRow{"ExtraAfterHelp", {"--help", "x"}, "", nullptr, "unexpected argument x"}),
    [](const testing::TestParamInfo<LineRow>& info) { return std::string(info.param.name); });

TEST(CommandLineText, FailuresAndVersion)
{
    EXPECT_EQ(command_line::FailureText("no folder recorded"), "win98cd-path: no folder recorded\n");
    EXPECT_EQ(command_line::UsageErrorText("-u needs a path"), "win98cd-path: -u needs a path (see win98cd-path --help)\n");
    EXPECT_EQ(command_line::VersionText("1.2.3"), "win98cd-path 1.2.3\n");
}

TEST(ShownText, ControlsEscapedOnEveryTerminalAndOtherBytesOnUtf8Only)
{
    using shown_text::Terminal;
    const std::string text = "D:\\\x1B[2J\tcaf\xE9\x7F";
    EXPECT_EQ(shown_text::Escaped(text, Terminal::Utf8), "D:\\\\x1b[2J\\x09caf\\xe9\\x7f");
    EXPECT_EQ(shown_text::Escaped(text, Terminal::CodePage), "D:\\\\x1b[2J\\x09caf\xE9\\x7f")
        << "a code page byte from 0x80 up is a letter";
    EXPECT_EQ(shown_text::FolderLine("D:\\caf\xE9", Terminal::CodePage), "D:\\caf\xE9\n");
    try {
        shown_text::FolderLine(std::string("D:\\a\0b", 6), Terminal::CodePage);
        FAIL() << "a NUL taken";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "D:\\a\\x00b: holds a control character");
    }
}

// What the record rule says of a record, or the folder it takes.
std::string Judged(const std::optional<std::string>& recorded, const std::string& folder, size_t cabinets,
                   int readError = 0)
{
    try {
        const std::string path = record_rule::RecordedFolder(recorded, "C:\\WINDOWS\\98CD.ini");
        record_rule::CheckCabinets(path, folder, [&] {
            if (readError)
                throw EInOutError(readError);
            return cabinets;
        });
        return path;
    } catch (const ConversionError& error) {
        return error.what();
    }
}

TEST(RecordRule, AFolderPathWhoseFolderHoldsOneCabinet)
{
    const std::string w = "D:\\WIN98";
    EXPECT_EQ(Judged(w, w, 1), w);
    EXPECT_EQ(Judged(std::nullopt, w, 1), "no folder recorded in C:\\WINDOWS\\98CD.ini");
    EXPECT_EQ(Judged("", w, 1), "no folder recorded in C:\\WINDOWS\\98CD.ini");
    EXPECT_EQ(Judged("WIN98", w, 1), "the record holds no folder path: WIN98");
    EXPECT_EQ(Judged(w, w, 0), "D:\\WIN98 holds no precopy2.cab") << "named once where it is its own folder";
    EXPECT_EQ(Judged(w, "/media/cd/WIN98", 2), "D:\\WIN98 is /media/cd/WIN98, which holds 2 files matching precopy2.cab");
    EXPECT_EQ(Judged(w, w, 1, 21), "D:\\WIN98: cannot be read (I/O error 21)");
}

}  // namespace
