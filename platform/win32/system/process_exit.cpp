#include "process_exit.h"

#include <cstdlib>

void Halt(int status)
{
    // The runtime's exit: its exit routines run, then the process ends and
    // the system takes its windows down.
    std::exit(status);
}
