// The Windows tests' entry: googletest's, with the system's critical-error
// boxes turned off as the program turns them off, so that an empty drive
// answers a test instead of asking a user.
#include "win32.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
