// Folders as the system keeps them: the process's current folder, each
// drive's own current folder, and what a folder holds.
#pragma once

#include <string>
#include <vector>

namespace folders {

// The process's current folder, as the system names it ("C:\WIN98").
std::string Current();

// The drive's current folder: the last one entered on it, else its root.
std::string CurrentOf(char drive);

// Makes the folder (full, or relative to the current one) the process's
// current folder and its drive's; returns it as the system names it then.
// Raises EInOutError with the system's error number when it fails, leaving
// the current folder as it was.
std::string Enter(const std::string& folder);

// Enters the folder as Enter does, if it can; false, changing nothing,
// when it cannot.
bool TryToEnter(const std::string& folder);

// The folder's full name, relative names taken from the current folder.
std::string FullName(const std::string& folder);

// The folder's visible sub-folders, in lower case on a volume that neither
// keeps nor tells case. Raises EInOutError when it cannot be read.
std::vector<std::string> SubFolders(const std::string& folder);

// The normal files of the folder (neither folders, hidden nor system files;
// read-only ones count) whose names match the mask as the system matches
// names, spelt as stored. Raises EInOutError when it cannot be read.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask);

}  // namespace folders
