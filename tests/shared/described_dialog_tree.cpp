#include "described_machine.h"
#include "dialog_tree.h"

namespace {

class DescribedTree : public DialogTree
{
public:
    explicit DescribedTree(FolderNameCase names) : machine_(names)
    {
        MakeFolder("CD/OTHER");
        AddFile("CD/WIN98/PRECOPY2.CAB");
    }

    std::string FolderPath(const std::string& folder) const override
    {
        std::string path = "C:\\" + folder;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }

    void AddFile(const std::string& file) override { machine_.AddFile(FolderPath(file)); }
    void MakeFolder(const std::string& folder) override { machine_.MakeFolder(FolderPath(folder)); }
    void Remove(const std::string& fileOrFolder) override { machine_.Remove(FolderPath(fileOrFolder)); }
    void Rename(const std::string& from, const std::string& to) override
    {
        machine_.Rename(FolderPath(from), FolderPath(to));
    }

    void StartIn(const std::string& folder) override { machine_.StartIn(FolderPath(folder)); }
    Machine* Described() override { return &machine_; }
    std::string MissingFolderMessage() const override { return "I/O error 3."; }

private:
    DescribedMachine machine_;
};

}  // namespace

std::unique_ptr<DialogTree> DescribedDialogTree(FolderNameCase names)
{
    return std::make_unique<DescribedTree>(names);
}
