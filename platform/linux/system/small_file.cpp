/*
 * Reads in pieces until read returns zero, because /proc files report no useful size; an error
 * midway keeps what came before.
 */
#include "small_file.h"

#include <fcntl.h>
#include <unistd.h>

std::string ReadSmallFile(const std::string& path)
{
    std::string content;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[16384];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<size_t>(got));
    close(fd);
    return content;
}
