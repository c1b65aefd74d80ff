// What physics allows on the same input: the least work any program must do.
#pragma once

#include <string>

namespace floors {

// Reads the folder's entry names with getdents64 and nothing else.
long ReadNames(const std::string& folder);
// Copies the file's bytes to a new file beside it and flushes it to disk.
void CopyAndFlush(const std::string& file);

}  // namespace floors
