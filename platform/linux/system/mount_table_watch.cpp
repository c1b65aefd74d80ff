/*
 * Ties one descriptor's lifetime to the object, tolerating a failed open.
 */
#include "mount_table_watch.h"

#include <fcntl.h>
#include <unistd.h>

MountTableWatch::MountTableWatch() : fd_(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

MountTableWatch::~MountTableWatch()
{
    if (fd_ >= 0)
        close(fd_);
}
