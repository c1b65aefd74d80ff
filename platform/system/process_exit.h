// Ending the process from anywhere, with a status for whoever started it.
//
// Halt does not call exit() on the spot: a windowing toolkit that is still
// alive when the runtime's exit routines run may crash and turn status 0 into
// a signal. Instead it unwinds to the program's entry, which returns the
// status from main once everything above it has been torn down in order.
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
