#include "open_file_limit.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/resource.h>

namespace open_file_limit {
namespace {

// A limit this high leaves room whatever was open at the start.
constexpr rlim_t kPlenty = 4096;

// The descriptors under the limit that are not open: those it can open.
long FreeUnder(rlim_t limit)
{
    long free = 0;
    for (rlim_t fd = 0; fd < limit; ++fd)
        free += fcntl(static_cast<int>(fd), F_GETFD) < 0;
    return free;
}

}  // namespace

bool MakeRoom(int argc, char** argv)
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kPlenty)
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
    std::fprintf(stderr, "%.*s: cannot start: %ld file descriptors are free under the limit of %llu (ulimit -n), and it needs %ld\n",
                 static_cast<int>(name.size()), name.data(), free, static_cast<unsigned long long>(limit.rlim_cur),
                 kNeeded);
    return false;
}

}  // namespace open_file_limit
