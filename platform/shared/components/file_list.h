// The file list's rules, apart from any toolkit: the folder and mask it
// reads, when it reads them, and the second look before the program acts
// on a lone match. The platform's list shows the files again whenever a
// call says that what it shows may have changed.
#pragma once

#include "machine.h"

#include <functional>
#include <string>
#include <vector>

class FileList
{
public:
    // On the machine's current folder with the mask "*.*", read once Load
    // is called: until then a folder or mask is only taken, not read.
    explicit FileList(Machine& machine);

    const std::string& Directory() const { return directory_; }
    const std::string& Mask() const { return mask_; }
    // The files shown: the normal files of the folder that match the mask.
    const std::vector<std::string>& Files() const { return files_; }
    bool IsLoaded() const { return loaded_; }

    void Load();
    // Each reads the folder, once loaded, unless it is the one shown with
    // that mask, and says whether it did. The folder's name may be relative
    // to the one shown. Raises EInOutError when the folder cannot be read,
    // leaving everything as it was.
    bool SetDirectory(const std::string& directory);
    bool SetMask(const std::string& mask);

    // The second look: while one file is shown, reads the folder again, so
    // that a caller about to act on the match (OK) never acts on a file
    // that has gone or on one of two. Says whether what is shown changed;
    // raises EInOutError, changing nothing, when the folder cannot be read.
    bool LookAgain();

private:
    void Read(const std::string& directory, const std::string& mask);

    Machine& machine_;
    std::string directory_;
    std::string mask_ = "*.*";
    std::vector<std::string> files_;
    bool loaded_ = false;
};

// A file list's Items as the program uses them: it counts them before it
// acts on a lone match, so the count is the one after the list's second
// look (FileList::LookAgain), the platform's list showing what it then
// read.
class FileListItems
{
public:
    FileListItems(FileList& list, std::function<void()> showFiles) : list_(list), showFiles_(std::move(showFiles)) {}

    int Count();

private:
    FileList& list_;
    std::function<void()> showFiles_;
};
