// win98cd-path.exe run as a batch file runs it: its output, its messages
// and its status, with and without a console of its own.
#include "win32.h"
#include "windows_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Ran
{
    DWORD status = 0;
    std::string out, err;
};

std::string ReadAll(HANDLE pipe)
{
    std::string read;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        read.append(buffer, got);
    return read;
}

// The command, given by the build as a host path (WIN98CD_PATH_EXE), on
// Wine's drive Z:, which is the host's root.
std::string CommandPath()
{
    const char* host = std::getenv("WIN98CD_PATH_EXE");
    std::string path = std::string("Z:") + (host ? host : "");
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

// Runs the command with the arguments, its output and messages into pipes;
// with a console of its own, as in a command prompt window, when asked.
Ran RunCommand(const std::string& arguments, bool console = false)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inherited, 0) && CreatePipe(&errRead, &errWrite, &inherited, 0));
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = outWrite;
    start.hStdError = errWrite;
    std::string line = "\"" + CommandPath() + "\" " + arguments;
    PROCESS_INFORMATION process{};
    Ran ran;
    const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                                        console ? CREATE_NEW_CONSOLE : 0, nullptr, nullptr, &start, &process);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    EXPECT_TRUE(started) << line << ": error " << GetLastError();
    if (started) {
        // Small outputs: each fits in its pipe, so reading one then the other cannot stall.
        ran.out = ReadAll(outRead);
        ran.err = ReadAll(errRead);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &ran.status);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return ran;
}

class Command : public testing::Test
{
protected:
    void SetUp() override { RemoveAll(ini_); }
    void TearDown() override { RemoveAll(ini_); }

    // Ran with the status, nothing on standard output and one line on standard error.
    void ExpectRefusal(const Ran& ran, DWORD status, const std::string& message)
    {
        EXPECT_EQ(ran.status, status);
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(ran.err, "win98cd-path: " + message + "\r\n");
    }

    const std::string ini_ = WindowsDirectory() + "\\98CD.ini";
};

TEST_F(Command, HelpAndVersion)
{
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const Ran ran = RunCommand(help);
        EXPECT_EQ(ran.status, 0u);
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(ran.out.rfind("Usage: win98cd-path --record | --forget\r\n", 0), 0u) << ran.out;
        for (const char* option : {"  --record ", "  --forget ", "  -h, --help ", "  --version "})
            EXPECT_NE(ran.out.find(option), std::string::npos) << option;
    }
    const Ran version = RunCommand("--version");
    EXPECT_EQ(version.status, 0u);
    EXPECT_EQ(version.out, "win98cd-path 1.0.0\r\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(Command, UsageErrors)
{
    struct Case { const char* arguments; const char* message; };
    for (const Case& c : {Case{"", "no option given"}, Case{"-x", "unknown option -x"},
                          Case{"-u D:\\WIN98", "unknown option -u"}, Case{"--list", "unknown option --list"},
                          Case{"--record x", "unexpected argument x"}, Case{"--forget --record", "unexpected argument --record"}}) {
        SCOPED_TRACE(c.arguments);
        ExpectRefusal(RunCommand(c.arguments), 2, std::string(c.message) + " (see win98cd-path --help)");
    }
}

TEST_F(Command, RecordForgetAndRecordAgain)
{
    ExpectRefusal(RunCommand("--record"), 1, "no folder recorded in " + ini_);
    TempFolder cd;
    const std::string folder = cd / "WIN98";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    WriteFile(folder + "\\PRECOPY2.CAB", "cabinet");
    ASSERT_TRUE(WritePrivateProfileStringA("Win98CD", "path", folder.c_str(), "98CD.ini"));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, "98CD.ini");

    Ran ran = RunCommand("--record");
    EXPECT_EQ(ran.status, 0u);
    EXPECT_EQ(ran.out, folder + "\r\n");
    EXPECT_EQ(ran.err, "");

    ASSERT_TRUE(DeleteFileA((folder + "\\PRECOPY2.CAB").c_str()));
    ExpectRefusal(RunCommand("--record"), 1, folder + " holds no precopy2.cab");

    ran = RunCommand("--forget");
    EXPECT_EQ(ran.status, 0u);
    EXPECT_EQ(ran.out + ran.err, "");
    ExpectRefusal(RunCommand("--record"), 1, "no folder recorded in " + ini_);
}

// In a console, the folder comes out in the console's code page, as cmd's
// for /f and PowerShell read it; a folder that it cannot name is refused.
TEST_F(Command, TheFolderInTheConsolesCodePage)
{
    TempFolder cd;
    const std::string cafe = cd / "caf\xE9";  // the system's code page, 1252 under Wine
    ASSERT_TRUE(CreateDirectoryA(cafe.c_str(), nullptr));
    WriteFile(cafe + "\\PRECOPY2.CAB", "cabinet");
    WriteFile(ini_, "[Win98CD]\r\npath=" + cafe + "\r\n");
    const Ran plain = RunCommand("--record");
    EXPECT_EQ(plain.out, cafe + "\r\n") << "without a console, as recorded";

    const Ran inConsole = RunCommand("--record", true);
    EXPECT_EQ(inConsole.status, 0u);
    std::string inOem = cafe;
    inOem.back() = '\x82';  // in code page 437, Wine's console's
    EXPECT_EQ(inConsole.out, inOem + "\r\n");

    const std::string euro = cd / "\x80";
    ASSERT_TRUE(CreateDirectoryA(euro.c_str(), nullptr));
    WriteFile(euro + "\\PRECOPY2.CAB", "cabinet");
    WriteFile(ini_, "[Win98CD]\r\npath=" + euro + "\r\n");
    std::string euroShown = euro;
    euroShown.back() = '?';
    ExpectRefusal(RunCommand("--record", true), 1, euroShown + ": holds a character that the console's code page cannot show");
}

}  // namespace
