// Finding where a key is in a file on disk, for the writer and the reader.
#pragma once

#include "failure.h"
#include "profile/text/key_finder.h"

namespace profile_text {

// Feeds the open file to the finder from its start, in pieces of bounded
// size and only as far as the location needs; a hole is taken as the zeros
// it reads as, without reading it. Fails when the file cannot be read, or
// is UTF-16LE and cannot be read for the names (MixedEncoding).
outcome::Result<KeyLocation> FindKeyInFile(int fd, KeyFinder& finder);

// The location once the finder has had the whole text; fails as
// FindKeyInFile does for a text it cannot read.
outcome::Result<KeyLocation> FinishFinding(KeyFinder& finder);

}  // namespace profile_text
