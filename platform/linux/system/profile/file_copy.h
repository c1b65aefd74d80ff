// Copying a file's bytes and attributes to a new file, without holding them
// in memory.
#pragma once

#include "failure.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace file_copy {

// Copies bytes [begin, end) of `from` to `to` at `at`, in bounded pieces and
// in the kernel where it can. Holes are skipped, so that they stay holes.
outcome::Result<void> Range(int from, off_t begin, off_t end, int to, off_t at);

// Writes all of the bytes to `to` at `at`.
outcome::Result<void> Bytes(int to, const char* data, size_t size, off_t at);

// Gives `to` the owner, group, extended attributes (ACLs included) and mode
// of the file `from`. Fails when the caller cannot give it all of them: `to`
// would not be the same file to its users.
outcome::Result<void> Attributes(int from, const struct stat& status, int to);

}  // namespace file_copy
