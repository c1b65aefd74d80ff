// What the dialog recorded, read as the dialog writes it: through the
// system's profile service with the bare name, so from the Windows
// directory or, where the system puts the dialog's writes, the user's
// virtual store.
#pragma once

#include <string>

namespace record {

// The recorded folder path. Refused (ConversionError) when there is no
// record, it holds no folder path, the folder cannot be read, or it does
// not hold exactly one file that the dialog's file list shows for
// precopy2.cab: then it is not the folder that OK recorded.
std::string RecordedFolder();

// Removes the record, so that one read afterwards is one that OK wrote.
// Refused (ConversionError) when a record is still there afterwards.
void Forget();

}  // namespace record
