// Host errno values translated to the Windows error numbers that users see.
#pragma once

#include "error_numbers.h"

namespace error_numbers {

int FromErrno(int hostErrno);

}  // namespace error_numbers
