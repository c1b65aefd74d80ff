/*
 * Ends the process by throwing its status, which unwinds the callers.
 */
#include "process_exit.h"

void Halt(int status)
{
    throw ProcessExit(status);
}
