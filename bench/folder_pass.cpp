// The floors of starting in a large folder: one pass over the folder as a
// process of its own does it, timed in the process as the dialog's own
// reading is timed within its start. Makes the folder first where it is not
// there yet (bench_data).
//
//   folder_pass files|folders COUNT [--keep]
//
// Prints "PATH SECONDS KEPT-KIB": the folder, the time of one pass that
// reads its names (with --keep, and keeps each in a string of its own, as a
// list of them would), and the memory the kept names took.
#include "bench_data.h"
#include "floors.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The process's peak resident memory: VmHWM, which, unlike getrusage's
// figure, starts afresh at exec and so leaves out the parent's.
long PeakKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "files") != 0 && std::strcmp(argv[1], "folders") != 0)) {
        std::fprintf(stderr, "usage: folder_pass files|folders COUNT [--keep]\n");
        return 2;
    }
    const long count = std::atol(argv[2]);
    const bool keep = argc > 3 && std::strcmp(argv[3], "--keep") == 0;
    const std::string folder =
        std::strcmp(argv[1], "files") == 0 ? bench_data::FolderOfFiles(count) : bench_data::FolderOfFolders(count);
    floors::ReadNames(bench_data::EmptyFolder());  // its buffer made: the kept names alone are counted
    const long before = PeakKib();
    const auto start = std::chrono::steady_clock::now();
    long names = 0;
    if (keep)
        names = static_cast<long>(floors::ReadAndKeepNames(folder).size());
    else
        names = floors::ReadNames(folder);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (names < count)
        std::fprintf(stderr, "folder_pass: %s has %ld names, not %ld\n", folder.c_str(), names, count);
    std::printf("%s %.6f %ld\n", folder.c_str(), took.count(), PeakKib() - before);
    return names < count ? 1 : 0;
}
