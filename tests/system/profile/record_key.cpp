// Records one key with the program's profile service, in a process of its
// own: for the tests, as another process and user, and for the benchmarks,
// to compare it with other tools from the command line:
//   record_key FILE SECTION KEY VALUE
#include "profile/writer.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: record_key FILE SECTION KEY VALUE\n");
        return 2;
    }
    return WritePrivateProfileStringA(argv[2], argv[3], argv[4], argv[1]) ? 0 : 1;
}
