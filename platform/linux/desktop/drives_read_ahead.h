// The host's drives, read while Qt starts.
//
// With thousands of mounts (a container host) the kernel takes milliseconds
// to write out the mount table; read on a thread of its own beside Qt's
// start, it costs the start nothing. The mount news is opened before the
// table is read, so that a file system mounted meanwhile is heard.
#pragma once

#include "drives.h"

#include <future>

class DrivesReadAhead
{
public:
    DrivesReadAhead();

    // Makes the tables read the process's drives (Drives::Replace), once
    // they are read.
    void Install();

private:
    std::future<HostTables> tables_;
};
