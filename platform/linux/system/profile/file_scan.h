// Finding where a key is in a file on disk, for the writer and the reader.
#pragma once

#include "profile/text/key_finder.h"

#include <optional>

namespace profile_text {

// Feeds the open file to the finder from its start, in pieces of bounded
// size and only as far as the location needs; a hole is taken as the zeros
// it reads as, without reading it. Nullopt when the file cannot be read or
// the finder cannot read it for its names.
std::optional<KeyLocation> FindKeyInFile(int fd, KeyFinder& finder);

}  // namespace profile_text
