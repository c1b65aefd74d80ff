// Reaching a profile file from its full name one name at a time, so that no
// step crosses from what one user controls to what another user owns.
#pragma once

#include "failure.h"
#include "file_descriptor.h"
#include "profile/identity.h"

#include <optional>
#include <string>
#include <sys/stat.h>

struct ProfilePlace
{
    FileDescriptor folder;       // the folder the file is in, opened for reading
    std::string name;            // the file's name in it; no link when reached
    std::optional<uid_t> owner;  // the user whose path it is; none for root's own

    // Whether what stands at the name may be read or replaced on this path.
    bool Admits(const struct stat& file) const { return !owner || file.st_uid == *owner; }
};

// Walks from / (a relative path from the current folder) name by name. The
// first folder or link on the way that a user other than root owns makes the
// path that user's; from there on everything on it is that user's, except
// root's own folders and links, which are passed through, and the folder
// reached is that user's. Root goes on as that user from there (identity).
// A link is followed only where the kernel follows it for the identity of
// that step, so that its own protections hold; never a link in /proc, which
// leads into other processes; at most 40 of them. With makeFolders, missing
// folders of the path itself (not of a link's target) are made, mode 0700.
// When a step is refused or fails, says why: the error of the call that
// failed (ENOENT for a missing folder on the way, ENOTDIR for a file in
// place of one, ELOOP for too many links), or the rule that refused it.
outcome::Result<ProfilePlace> ReachProfileFile(const std::string& path, bool makeFolders, FileSystemIdentity& identity);
