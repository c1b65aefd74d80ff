/*
 * Folds host errno values into a smaller set of error numbers through one stateless switch.
 */
#include "errno_numbers.h"

#include <cerrno>

namespace error_numbers {

int FromErrno(int hostErrno)
{
    switch (hostErrno) {
    case ENOMEDIUM:
    case ENXIO: return NotReady;
    case ENOENT: return PathNotFound;
    case EACCES:
    case EPERM: return AccessDenied;
    case ENOTDIR: return InvalidDirectoryName;
    case ENAMETOOLONG: return NameTooLong;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    case EROFS: return WriteProtected;
    case EIO: return DeviceIoError;
    // Any errno not listed lands here, 0 too, so call this only after a failure.
    default: return DeviceNotFunctioning;
    }
}

}  // namespace error_numbers
