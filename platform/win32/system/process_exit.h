// Ending the process from anywhere, with a status for whoever started it.
#pragma once

// Never returns.
[[noreturn]] void Halt(int status);
