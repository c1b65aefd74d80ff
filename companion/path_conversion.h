// Converting between the dialog's folder paths and host paths, for scripts
// that start the dialog and then need to open what it recorded.
#pragma once

#include "conversion_error.h"
#include "drives.h"

#include <string>
#include <string_view>

namespace path_conversion {

// The host folder of a folder path ("D:\WIN98"), found as the platform
// finds it: the letter and each name in any case (where the host has two
// names that differ only in case, the one given wins), with `\` or `/`. One
// without a drive is taken from the current folder, as the dialog's lists
// start. Refused for a network path (`\\server\share`), a letter that is
// not a drive or not stored for it (RequireStoredLetter), a drive without a
// disc or a missing folder.
std::string ToHostPath(const Drives& drives, std::string_view folderPath);

// The folder path of an existing host folder, as the dialog would name it
// there; a relative path is taken from the current directory. Refused when
// the folder is missing, a name on the way cannot stand in a folder path, or
// its drive's letter is not stored for it.
std::string ToFolderPath(const Drives& drives, const std::string& hostPath);

// Refuses a letter that the stored table did not hold for its drive (the
// table could not be written): the next process to read the table may give
// it to another drive, so no answer may rest on it.
void RequireStoredLetter(const Drives& drives, char letter);

}  // namespace path_conversion
