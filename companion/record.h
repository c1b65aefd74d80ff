// What the dialog recorded: the key path of [Win98CD] in 98CD.ini.
#pragma once

#include "drives.h"

#include <string>

namespace record {

// The host folder of the recorded folder path, converted as
// path_conversion::ToHostPath does. Refused when there is no record, it
// cannot be read, it holds no folder path, or the folder does not hold
// exactly one file that the dialog's file list shows for precopy2.cab: then
// it is not the folder OK recorded (another disc, or the drive letter of
// another drive).
std::string RecordedHostPath(const Drives& drives);

// A word that changes each time the record is written, and only then: OK
// replaces the record file, so its device and inode; "none" without one.
std::string Identity();

}  // namespace record
