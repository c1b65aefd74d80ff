#include "floors.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace floors {

long ReadNames(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + folder);
    static std::vector<char> buffer(1 << 20);
    long names = 0;
    for (;;) {
        long got = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            const auto length = *reinterpret_cast<const unsigned short*>(buffer.data() + at + 16);
            ++names;
            at += length;
        }
    }
    close(fd);
    return names;
}

void CopyAndFlush(const std::string& file)
{
    int in = open(file.c_str(), O_RDONLY);
    struct stat status;
    fstat(in, &status);
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    if (read(in, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("short read");
    close(in);
    const std::string copy = file + ".copy";
    int out = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(out) != 0)
        throw std::runtime_error("short write");
    close(out);
    unlink(copy.c_str());
}

}  // namespace floors
