// What physics allows on the same input: the least work any program must do.
#pragma once

#include <string>
#include <vector>

namespace floors {

// Reads the folder's entry names with getdents64 and nothing else.
long ReadNames(const std::string& folder);
// The same pass, keeping each name in a string of its own, as a list of
// them keeps them.
std::vector<std::string> ReadAndKeepNames(const std::string& folder);
// Replaces the file durably, as a careful writer replaces it: its bytes
// copied by the kernel into a new file beside it, that file flushed and
// renamed over the old one, then the folder flushed, which makes the rename
// itself durable (or not, for the figure without that last flush).
void ReplaceByCopy(const std::string& file, bool flushFolder);

}  // namespace floors
