// Converting between the dialog's folder paths and host paths, for scripts
// that start the dialog and then need to open what it recorded.
#pragma once

#include "drives.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A conversion that cannot be made; its message is one line for the user.
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace path_conversion {

// The host folder of a folder path ("D:\WIN98"); one without a drive is
// taken from the current folder, as the dialog's lists start. Refused when
// the letter is not a drive, the drive has no disc or the folder is missing.
std::string ToHostPath(const Drives& drives, std::string_view folderPath);

// The folder path of an existing host folder, as the dialog would name it
// there; a relative path is taken from the current directory. Refused when
// the folder is missing or a name on the way cannot stand in a folder path.
std::string ToFolderPath(const Drives& drives, const std::string& hostPath);

// The host folder of the folder recorded in the dialog's record (key path of
// [Win98CD] in 98CD.ini), converted as ToHostPath does. Refused when there is
// no record or it holds no folder path.
std::string RecordedHostPath(const Drives& drives);

}  // namespace path_conversion
