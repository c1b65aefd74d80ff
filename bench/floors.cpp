/*
 * Does the bare system-call work that the benchmarks are measured against: one pass over a
 * folder's entries, counted or kept, and one durable replacement of a file. Both readers go
 * through the same pass and its one static buffer, so they must not run in two threads at once.
 */
#include "floors.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace floors {

namespace {

// Calls name(entry's name) for each entry of the folder, read with getdents64.
template <typename Name>
void ForEachName(const std::string& folder, Name name)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + folder);
    static std::vector<char> buffer(1 << 20);
    for (;;) {
        long got = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            // A record holds its own length at byte 16 and its NUL-ended name at byte 19; lengths
            // vary, so the next record is found by adding this one's.
            const auto length = *reinterpret_cast<const unsigned short*>(buffer.data() + at + 16);
            name(buffer.data() + at + 19);
            at += length;
        }
    }
    close(fd);
}

}  // namespace

long ReadNames(const std::string& folder)
{
    // The entries . and .. count too where the file system lists them: 10 files then give 12.
    long names = 0;
    ForEachName(folder, [&](const char*) { ++names; });
    return names;
}

std::vector<std::string> ReadAndKeepNames(const std::string& folder)
{
    std::vector<std::string> names;
    ForEachName(folder, [&](const char* name) { names.emplace_back(name); });
    return names;
}

void ReplaceByCopy(const std::string& file, bool flushFolder)
{
    const int in = open(file.c_str(), O_RDONLY);
    struct stat status;
    if (in < 0 || fstat(in, &status) != 0)
        throw std::runtime_error("cannot open " + file);
    const std::string copy = file + ".new";
    const int out = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        throw std::runtime_error("cannot make " + copy);
    for (off_t left = status.st_size; left > 0;) {
        // With null offsets both files' own positions move on, so a short copy resumes where it
        // stopped.
        const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
        if (copied <= 0)
            throw std::runtime_error("cannot copy " + file);
        left -= copied;
    }
    close(in);
    // Flushed before the rename, so that after a crash the name does not lead to bytes that never
    // reached the disk.
    if (fsync(out) != 0 || close(out) != 0 || rename(copy.c_str(), file.c_str()) != 0)
        throw std::runtime_error("cannot replace " + file);
    if (flushFolder) {
        const int folder = open(file.substr(0, file.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
        if (folder < 0 || fsync(folder) != 0)
            throw std::runtime_error("cannot flush the folder of " + file);
        close(folder);
    }
}

}  // namespace floors
