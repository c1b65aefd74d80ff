// The start's questions to the session bus: what it takes from a bus that
// answers, and that one that does not keeps it no longer than it waits.
#include "desktop_start.h"
#include "session_questions.h"
#include "temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A session bus of the test's own that starts no service: no accessibility
// bus and no portal run on it.
class BareBus
{
public:
    // Starts the daemon in a child and waits for the one line it prints, its address. If any step
    // fails the address stays empty, which the test checks before it uses the bus.
    BareBus()
    {
        const std::string config = folder_ / "bus.conf";
        // No service folder is named, so the daemon has nothing it could activate when asked for a
        // service.
        WriteFile(config, "<busconfig><type>session</type><listen>unix:dir=" + folder_.path() +
                              "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                              "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
                              "</policy></busconfig>\n");
        int out[2];
        if (pipe(out) != 0)
            return;
        daemon_ = fork();
        if (daemon_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            execlp("dbus-daemon", "dbus-daemon", "--nofork", "--print-address=1", ("--config-file=" + config).c_str(),
                   nullptr);
            // Reached only if the daemon could not be executed. _exit keeps the child from running
            // the test program's exit handlers and from flushing its copied output buffers.
            _exit(127);
        }
        // With the write end still open here, a daemon that ends without printing would leave
        // fgets waiting for ever; closed, the read meets the end of the pipe.
        close(out[1]);
        char line[512] = {};
        FILE* printed = fdopen(out[0], "r");
        // Cuts the newline: in "unix:path=/x\n" the last other character is at index 11, so 12
        // characters are kept.
        if (printed && std::fgets(line, sizeof line, printed))
            address_ = std::string(line, std::string(line).find_last_not_of('\n') + 1);
        if (printed)
            std::fclose(printed);
    }
    ~BareBus()
    {
        // The check matters, since kill with -1 would signal every process the user may signal.
        // Waiting leaves no zombie and lets the daemon end before folder_, destroyed after this
        // body, goes away.
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
    }
    const std::string& Address() const { return address_; }

private:
    TempDir folder_;
    pid_t daemon_ = -1;
    std::string address_;
};

TEST(SessionQuestions, ABusWithoutTheServicesAnswersThatNoneRuns)
{
    BareBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
    SessionQuestions questions(bus.Address());
    const std::optional<SessionAnswers> answers = questions.Answers(std::chrono::seconds(20));
    ASSERT_TRUE(answers);
    EXPECT_FALSE(answers->accessibilityBus);
    EXPECT_FALSE(answers->assistiveTechnology);
}

TEST(SessionQuestions, NoBusThereAnswersNothingAtOnce)
{
    TempDir folder;
    SessionQuestions questions("unix:path=" + (folder / "no-bus"));
    const auto start = steady_clock::now();
    EXPECT_FALSE(questions.Answers(std::chrono::seconds(20)));
    // Half the wait allowed, so staying below it shows that the failure itself ended the wait and
    // not the timeout.
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(10)) << "the failure was waited for in full";
}

// A socket that takes the connection and never says a word.
TEST(SessionQuestions, ABusThatDoesNotAnswerIsWaitedForNoLongerThanAsked)
{
    TempDir folder;
    const std::string path = folder / "silent";
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections into the backlog without an accept, so the client connects
    // and then hears nothing.
    ASSERT_EQ(listen(silent, 4), 0);
    {
        // The block ends the questions while the silent socket is still open. Closed earlier, it
        // would hang up on them, and their destruction would no longer be tried against a silent
        // bus.
        SessionQuestions questions("unix:path=" + path);
        const auto start = steady_clock::now();
        EXPECT_FALSE(questions.Answers(milliseconds(50)));
        // Far above the 50 milliseconds asked for, so that a slow machine does not fail the test
        // while an endless or default wait of longer still does.
        EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(10));
    }
    close(silent);
}

TEST(SessionQuestions, QtIsLeftWithoutTheBusOnlyWhereNothingIsLost)
{
    const SessionAnswers none{false, false, std::nullopt}, idle{true, false, std::nullopt}, reading{true, true, 1u};
    struct Row {
        const char* name;
        std::optional<SessionAnswers> answers;
        bool accessibilityNamed, onlyQtsOwnPlugins, withoutBus;
    };
    // Only the first row leaves Qt without the bus. Every other row changes one argument of that
    // call, and each change alone is enough to keep it; having no answers counts as a reason to
    // keep it, not as proof that nothing runs.
    const Row rows[] = {
        {"the accessibility bus runs, no assistive technology", idle, false, true, true},
        {"an assistive technology is on", reading, false, true, false},
        {"no accessibility bus yet: Qt watches for one", none, false, true, false},
        {"the bus did not answer in time", std::nullopt, false, true, false},
        {"accessibility named for Qt", idle, true, true, false},
        {"a theme, style or input method the user names", idle, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DesktopStart::LeaveQtWithoutBus(row.answers, row.accessibilityNamed, row.onlyQtsOwnPlugins),
                  row.withoutBus);
    }
}

}  // namespace
