// How long a writer of a profile file waits for its lock while another
// process holds it.
#pragma once

enum class LockWait
{
    Briefly,  // a short, bounded time: long enough for another writer to finish
    Never,    // not at all: on a thread that must answer at once
};
