// Other processes for the system tests: a program run as another user, a
// lock held elsewhere, and an action that must not hang the test.
#pragma once

#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <string>
#include <sys/file.h>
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

// True once some process holds an exclusive lock on the path (held), or
// none does; waits up to a minute for it, as a process just started or
// stopped on a loaded machine may take long.
inline bool WaitUntilLock(const std::string& path, bool held)
{
    for (int tries = 0; tries < 6000; ++tries, usleep(10000)) {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        if (locked == held)
            return true;
    }
    return false;
}

inline bool WaitUntilHeld(const std::string& path)
{
    return WaitUntilLock(path, true);
}

// A holder stopped with its children lets go only when the last of them,
// which Stop does not wait for, is gone.
inline bool WaitUntilFree(const std::string& path)
{
    return WaitUntilLock(path, false);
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

// Runs the scenario in a child, which may change what a test must not (its
// seccomp filters, its mount namespace), and returns what it reports: empty
// when all held, else what did not, with the child's status if it failed.
template <typename Scenario>
std::string ReportFromChild(Scenario scenario)
{
    int pipes[2];
    if (pipe(pipes) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        alarm(120);  // a scenario that hangs fails instead of hanging the test
        close(pipes[0]);
        const std::string result = scenario();
        _exit(write(pipes[1], result.data(), result.size()) < 0 ? 2 : 0);
    }
    close(pipes[1]);
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = read(pipes[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(got));
    close(pipes[0]);
    const int status = Wait(child);
    return status == 0 ? result : result + " (child ended with " + std::to_string(status) + ")";
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
