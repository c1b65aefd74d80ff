// The drives as the dialog shows them at its start, for a script to read.
#pragma once

#include "drives.h"

#include <string>

namespace drive_list {

// One drive a line, in letter order, four fields separated by tabs: the
// letter and colon ("D:"), the host folder of its root or "(no disc)", its
// kind (fixed, optical, removable, network, ram) and its label (may be
// empty). A backslash, and each byte of a character that would act on a
// terminal rather than show (a tab, a line feed, another control, a
// direction mark or override: what the drive box escapes) or that is no
// UTF-8, is written as \ooo (octal), as the kernel's mount table writes it.
// Refused (ConversionError) when a letter is not stored for its drive
// (path_conversion::RequireStoredLetter).
std::string Text(const Drives& drives);

}  // namespace drive_list
