/*
 * Holds a folder, a mask and the files they matched. Before Load the setters just store their
 * value; afterwards a real change goes through Read, which replaces all three together.
 */
#include "file_list.h"

FileList::FileList(Machine& machine) : machine_(machine), directory_(machine.CurrentFolder()) {}

void FileList::Load()
{
    Read(directory_, mask_);
    loaded_ = true;
}

bool FileList::SetDirectory(const std::string& directory)
{
    std::string folder = machine_.FullName(directory, directory_);
    if (!loaded_) {
        directory_ = std::move(folder);
        return false;
    }
    if (machine_.SameFolder(folder, directory_))
        return false;
    Read(folder, mask_);
    return true;
}

bool FileList::SetMask(const std::string& mask)
{
    if (!loaded_) {
        mask_ = mask;
        return false;
    }
    if (mask == mask_)
        return false;
    Read(directory_, mask);
    return true;
}

bool FileList::LookAgain()
{
    // With no file or several shown, the folder is not read again.
    if (files_.size() != 1)
        return false;
    std::vector<std::string> files = machine_.MatchingFiles(directory_, mask_);
    // Rows rebuilt for nothing would lose the list's current row.
    if (files == files_)
        return false;
    files_ = std::move(files);
    return true;
}

void FileList::Read(const std::string& directory, const std::string& mask)
{
    // The read comes first: if it raises, folder, mask and files still belong together.
    files_ = machine_.MatchingFiles(directory, mask);
    directory_ = directory;
    mask_ = mask;
}

int FileListItems::Count()
{
    // The view is refreshed before the count is returned, so both reflect the same files.
    if (list_.LookAgain())
        showFiles_();
    return static_cast<int>(list_.Files().size());
}
