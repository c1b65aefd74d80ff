// Ending the process from anywhere, with a status for whoever started it.
//
// Halt does not call exit() on the spot: it unwinds to where the platform
// ends the process. On Linux that is the program's entry, which returns the
// status from main once everything above it has been torn down in order (a
// windowing toolkit still alive when the runtime's exit routines run may
// crash and turn status 0 into a signal). On Windows it is the dispatcher
// of window messages, which calls the runtime's exit: no exception may
// cross the system's frames above it.
#pragma once

class ProcessExit
{
public:
    explicit ProcessExit(int status) : status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

// Never returns: throws ProcessExit, which no Exception handler catches.
[[noreturn]] void Halt(int status);
