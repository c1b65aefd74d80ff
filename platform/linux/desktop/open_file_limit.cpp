#include "open_file_limit.h"

#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/resource.h>

namespace open_file_limit {
namespace {

// The descriptors under the limit that are not open, those that it can
// open: counted up to kNeeded only, which is all there is to know.
long FreeUnder(rlim_t limit)
{
    long free = 0;
    for (rlim_t fd = 0; fd < limit && free < kNeeded; ++fd)
        free += fcntl(static_cast<int>(fd), F_GETFD) < 0;
    return free;
}

}  // namespace

bool MakeRoom(int argc, char** argv)
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return true;
    const long free = FreeUnder(limit.rlim_cur);
    if (free >= kNeeded)
        return true;
    const rlim_t wanted = limit.rlim_cur + static_cast<rlim_t>(kNeeded - free);
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) {
        limit.rlim_cur = wanted;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return true;
    }
    const std::string_view program = argc > 0 ? argv[0] : "";
    const std::string_view name = program.substr(program.rfind('/') + 1);
    std::fprintf(stderr,
                 "%.*s: cannot start: %ld file descriptors are free under the limit of %llu (ulimit -n), and it "
                 "needs %ld\n",
                 static_cast<int>(name.size()), name.data(), free, static_cast<unsigned long long>(limit.rlim_cur),
                 kNeeded);
    return false;
}

}  // namespace open_file_limit
