// Reading a folder's entries: files that match a mask, and sub-folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace file_search {

// The normal files of the folder (regular files, symbolic links followed,
// hidden ones left out) whose names match the mask, spelt as stored, in the
// order the folder gives them. Raises EInOutError when it cannot be read.
std::vector<std::string> MatchingFiles(const std::string& hostFolder, std::string_view mask);

// The visible sub-folders of the folder whose names can stand in a folder
// path, in the order the folder gives them (the directory list sorts its
// rows). Raises EInOutError when it cannot be read.
std::vector<std::string> SubFolders(const std::string& hostFolder);

}  // namespace file_search
