// The Windows tests' entry: googletest's, with the system's critical-error
// boxes turned off as the program turns them off, so that an empty drive
// answers a test instead of asking a user; and a guard, since the
// program's way to end is the process exit: a test program that ended in
// the middle of its tests would otherwise report success.
#include "win32.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

bool finished = false;

void EndedEarly()
{
    if (finished)
        return;
    std::fputs("the process ended in the middle of its tests\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    bool deathTestChild = false;  // which is meant to end early
    for (int i = 1; i < argc; ++i)
        deathTestChild = deathTestChild || std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0;
    if (!deathTestChild)
        std::atexit(EndedEarly);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    finished = true;
    return status;
}
