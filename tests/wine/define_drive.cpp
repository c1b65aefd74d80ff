// Maps a drive letter to a folder as `subst` does on Windows, and tells no
// window of it: a drive that arrives while the dialog is open, of which the
// system broadcasts nothing. (Wine's own subst.exe maps nothing; under Wine
// the drive's files are reached through the prefix's drive table, which
// the test links first.)
//
//   define_drive LETTER: FOLDER
//
// The letter stays mapped, for every program of the prefix's Wine server,
// after this program has ended. Status 0 when it is mapped, 1 otherwise.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: define_drive LETTER: FOLDER\n", stderr);
        return 2;
    }
    if (!DefineDosDeviceA(0, argv[1], argv[2])) {
        std::fprintf(stderr, "define_drive: cannot map %s to %s: error %lu\n", argv[1], argv[2], GetLastError());
        return 1;
    }
    return 0;
}
