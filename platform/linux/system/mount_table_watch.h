// The process's mount table, held open so that an event loop can wait on
// it: the kernel flags it (POLLPRI) each time a file system is mounted or
// unmounted, so nothing needs to look again until then.
#pragma once

class MountTableWatch
{
public:
    MountTableWatch();
    ~MountTableWatch();
    MountTableWatch(const MountTableWatch&) = delete;
    MountTableWatch& operator=(const MountTableWatch&) = delete;

    // To wait on for POLLPRI; -1 when the table cannot be opened.
    int Descriptor() const { return fd_; }

private:
    int fd_;
};
