// Reading a folder's entries: files that match a mask, and sub-folders.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace file_search {

// Whether a file system shows a version after each file's name: ISO 9660
// mounted with map=off does ("PRECOPY2.CAB;1"). The platform's CD file
// system never shows one, so there it is no part of the name.
enum class Versions { None, Shown };

// The name without the version ";N" that such a file system shows after it.
std::string_view WithoutVersion(std::string_view name);

// Passes over folders kept for the reads that follow: while keeping, the
// first read of a folder passes over it once, keeping each visible name
// with its type, and the later reads of that folder take what it kept;
// otherwise, and for another folder, a read passes over the folder anew.
// A link or an entry of unknown type is looked at when a read first asks
// what it is, through the folder as it was opened.
class KeptPasses
{
public:
    KeptPasses();
    ~KeptPasses();

    // From true until false; false forgets what was kept.
    void Keep(bool keep);

private:
    friend class Reading;
    class Pass;

    bool keeping_ = false;
    std::unique_ptr<Pass> pass_;  // of the folder last read while keeping
};

// The normal files of the folder (regular files, symbolic links followed,
// hidden ones left out) whose names match the mask (file_mask), spelt as
// stored (less a version the file system shows), in the order the folder
// gives them.
// Raises EInOutError when it cannot be read.
std::vector<std::string> MatchingFiles(const std::string& hostFolder, std::string_view mask,
                                       Versions versions = Versions::None, KeptPasses* kept = nullptr);

// The visible sub-folders of the folder whose names can stand in a folder
// path, in the order the folder gives them (the directory list sorts its
// rows). Raises EInOutError when it cannot be read.
std::vector<std::string> SubFolders(const std::string& hostFolder, KeptPasses* kept = nullptr);

}  // namespace file_search
