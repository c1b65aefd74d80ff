// The small tree each dialog case starts from, CD/WIN98/PRECOPY2.CAB and
// CD/OTHER/: on the host's disk, as the program finds it there, or on a
// machine described in memory, which the drive box and the lists then
// read instead (the machine of their cores).
#pragma once

#include "described_machine.h"

#include <string>

class DialogTree
{
public:
    virtual ~DialogTree() = default;

    // Folders and files of the tree are named relative to its top, with "/".
    // The folder path by which the dialog names a folder of the tree.
    virtual std::string FolderPath(const std::string& folder) const = 0;

    // Changes to the tree while the dialog runs.
    virtual void AddFile(const std::string& file) = 0;
    virtual void MakeFolder(const std::string& folder) = 0;
    virtual void Remove(const std::string& fileOrFolder) = 0;
    virtual void Rename(const std::string& from, const std::string& to) = 0;

    // What the dialog says when a folder it opens is not there.
    virtual std::string MissingFolderMessage() const = 0;
};

// The tree on drive C: of a described machine, whose names compare as the
// platform's do.
class DescribedDialogTree : public DialogTree
{
public:
    explicit DescribedDialogTree(FolderNameCase names);

    std::string FolderPath(const std::string& folder) const override;
    void AddFile(const std::string& file) override { machine_.AddFile(FolderPath(file)); }
    void MakeFolder(const std::string& folder) override { machine_.MakeFolder(FolderPath(folder)); }
    void Remove(const std::string& fileOrFolder) override { machine_.Remove(FolderPath(fileOrFolder)); }
    void Rename(const std::string& from, const std::string& to) override
    {
        machine_.Rename(FolderPath(from), FolderPath(to));
    }
    std::string MissingFolderMessage() const override { return "I/O error 3."; }

    // Makes the folder the machine's current one, as the program is started
    // there, and gives the machine for the dialog to show.
    Machine& StartIn(const std::string& folder);
    // What the dialog asked of the machine.
    const DescribedMachine& Asked() const { return machine_; }

private:
    DescribedMachine machine_;
};
