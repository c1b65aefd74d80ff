// The drives that the host's tables show, before they are given letters.
#pragma once

#include "drives.h"

#include <vector>

namespace host_drives {

// C:, the root of the host file system.
Drive Root(const HostTables& tables);

// The drives beside the root, each once, in the order that first letters
// follow: the optical drives in device order, then every other file system
// mounted under /media, /run/media or /mnt, and every disc image that the
// user mounted through FUSE wherever it is, in the order of the mount table.
// A disc image's label is its volume name where it is known. Their letters
// are 0.
std::vector<Drive> Present(const HostTables& tables);

// Where a drive's files are in the given mount table: an optical drive's
// disc is where it is mounted (its last mount, when there are several).
DriveRoot RootAmong(const Drive& drive, const std::vector<mount_table::Mount>& mounts);

// Whether the path is inside the folder, not the folder itself.
bool IsUnder(const std::string& path, const std::string& folder);

}  // namespace host_drives
