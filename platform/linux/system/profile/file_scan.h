// Finding the edit of a key in a file on disk, for the writer and the reader.
#pragma once

#include "profile/text/key_edit.h"

#include <optional>

namespace profile_text {

// Feeds the open file to the finder from its start, in pieces of bounded
// size and only as far as the edit needs; a hole is taken as the zeros it
// reads as, without reading it. Nullopt when the file cannot be read or the
// finder refuses the edit.
std::optional<Edit> FindEditInFile(int fd, KeyEditFinder& finder);

}  // namespace profile_text
