/*
 * Makes the benchmarks' input on disk and hands back its path, so that repeated runs measure the
 * same thing. Each maker gives Made a filling function, which runs only when nothing of that name
 * stands under Root yet. What exists is taken as it is, so a changed filler takes effect only
 * after the old result is deleted.
 */
#include "bench_data.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace bench_data {
namespace {

bool Exists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Builds into a temporary name and renames, so that an interrupted run
// never leaves a folder that looks complete.
template <typename Fill>
std::string Made(const std::string& name, Fill fill)
{
    const std::string path = Root() + "/" + name;
    if (Exists(path))
        return path;
    const std::string partial = path + ".partial";
    // Clears what an interrupted run left, or its entries would end up in the new result.
    std::system(("rm -rf '" + partial + "'").c_str());
    fill(partial);
    if (rename(partial.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot make " + path);
    return path;
}

}  // namespace

std::string Root()
{
    const char* root = std::getenv("BENCH_DATA");
    std::string path = root && root[0] ? root : "/tmp/win98cd-bench";
    // Makes only the last folder of the path, so its parent must exist.
    mkdir(path.c_str(), 0755);
    return path;
}

std::string FolderOfFiles(long count)
{
    return Made("files-" + std::to_string(count), [count](const std::string& path) {
        mkdir(path.c_str(), 0755);
        int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        char name[32];
        // Stops one short, as PRECOPY2.CAB is the last entry: count 10 gives file0000000.dat to
        // file0000008.dat.
        for (long i = 0; i + 1 < count; ++i) {
            std::snprintf(name, sizeof name, "file%07ld.dat", i);
            close(openat(dir, name, O_CREAT | O_WRONLY, 0644));
        }
        close(openat(dir, "PRECOPY2.CAB", O_CREAT | O_WRONLY, 0644));
        close(dir);
    });
}

std::string FolderOfFolders(long count)
{
    return Made("folders-" + std::to_string(count), [count](const std::string& path) {
        mkdir(path.c_str(), 0755);
        int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        char name[32];
        // 7919 is prime, so the names differ unless count is a multiple of it; count 100 gives 0,
        // 19, 38, 57.
        for (long i = 0; i < count; ++i) {
            // Not in order, so that sorting has work to do.
            std::snprintf(name, sizeof name, "Folder%07ld", (i * 7919) % count);
            mkdirat(dir, name, 0755);
        }
        close(dir);
    });
}

std::string IniFile(long bytes)
{
    return Made("ini-" + std::to_string(bytes), [bytes](const std::string& path) {
        // Written line by line: the largest file is a gigabyte.
        FILE* file = std::fopen(path.c_str(), "wb");
        long written = std::fprintf(file, "; settings of other programs\n[Other]\n");
        // The 40 bytes held back leave room for the 22 of the last section: 1024 asked gives 985
        // here and 1007 in all.
        for (long i = 0; written < bytes - 40; ++i)
            written += std::fprintf(file, "key%ld=value number %ld\n", i, i);
        std::fprintf(file, "[Win98CD]\npath=E:\\OLD\n");
        std::fclose(file);
    });
}

std::string EmptyFolder()
{
    return Made("empty", [](const std::string& path) { mkdir(path.c_str(), 0755); });
}

}  // namespace bench_data
