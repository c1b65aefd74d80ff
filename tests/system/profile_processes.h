// Other processes for the profile tests: the writer run as another user, a
// lock held elsewhere, and a write that must not hang the test.
#pragma once

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline constexpr uid_t kNobody = 65534;

// The program as the user nobody, through setpriv.
inline std::vector<std::string> AsNobody(std::vector<std::string> argv)
{
    std::vector<std::string> full = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    full.insert(full.end(), argv.begin(), argv.end());
    return full;
}

inline pid_t Start(const std::vector<std::string>& argv)
{
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);  // its own group, so that Stop ends its children too
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

// The exit status, or 128 + the signal that ended it.
inline int Wait(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int RunToEnd(const std::vector<std::string>& argv)
{
    return Wait(Start(argv));
}

inline void Stop(pid_t child)
{
    kill(-child, SIGKILL);
    Wait(child);
}

// The record_key helper: 0 when it wrote, 1 when the write was refused.
inline std::vector<std::string> RecordKey(const std::string& file, const std::string& value)
{
    return {RECORD_KEY, file, "Win98CD", "path", value};
}

// Runs the action in a child that is killed after ten seconds, so that a
// write that blocks fails the test instead of hanging it. The exit status
// is the action's result (0 or 1), or 128 + SIGALRM when it hung.
template <typename Action>
int InChild(Action action)
{
    pid_t child = fork();
    if (child == 0) {
        alarm(10);
        _exit(action() ? 0 : 1);
    }
    return Wait(child);
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
